/*
 * Turns GLSL source into a linked GL program and feeds its uniforms. Building compiles both
 * stages, links them and wraps the program id in an object that deletes it when destroyed; a
 * failure at any stage returns the driver's message instead. The setters share one
 * name-to-location map and write to whichever program is current, so use() has to come first.
 */
#include "app/desktop/ShaderProgram.h"

#include "app/desktop/Gl.h"

#include <glm/gtc/type_ptr.hpp>

namespace qf {

namespace {

// On failure the log is copied out before the shader is deleted, since deleting it discards the
// log; the caller owns a returned shader.
std::variant<GLuint, std::string> compile(GLenum kind, const char* source) {
    GLuint shader = gl().createShader(kind);
    gl().shaderSource(shader, 1, &source, nullptr);
    gl().compileShader(shader);
    GLint ok = 0;
    gl().getShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char message[2048] = {};
    gl().getShaderInfoLog(shader, sizeof message, nullptr, message);
    gl().deleteShader(shader);
    return std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + message;
}

} // namespace

std::variant<std::unique_ptr<ShaderProgram>, std::string>
ShaderProgram::build(const char* vertexSource, const char* fragmentSource,
                     const std::vector<std::string>& attributes) {
    auto vertex = compile(GL_VERTEX_SHADER, vertexSource);
    if (auto* error = std::get_if<std::string>(&vertex)) return *error;
    auto fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (auto* error = std::get_if<std::string>(&fragment)) {
        // The vertex stage has already compiled by now, so it must be released here or it would
        // leak.
        gl().deleteShader(std::get<GLuint>(vertex));
        return *error;
    }
    GLuint id = gl().createProgram();
    gl().attachShader(id, std::get<GLuint>(vertex));
    gl().attachShader(id, std::get<GLuint>(fragment));
    // Attribute i of the list gets location i. Bindings take effect at link time, so this has to
    // precede linkProgram.
    for (std::size_t i = 0; i < attributes.size(); ++i)
        gl().bindAttribLocation(id, static_cast<GLuint>(i), attributes[i].c_str());
    gl().linkProgram(id);
    // The shaders are still attached, so GL just marks them and frees them together with the
    // program.
    gl().deleteShader(std::get<GLuint>(vertex));
    gl().deleteShader(std::get<GLuint>(fragment));
    GLint ok = 0;
    gl().getProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        gl().getProgramInfoLog(id, sizeof message, nullptr, message);
        gl().deleteProgram(id);
        return std::string("shader link: ") + message;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(id));
}

ShaderProgram::~ShaderProgram() {
    if (id_) gl().deleteProgram(id_);
}

void ShaderProgram::use() const {
    gl().useProgram(id_);
}

// A name the program doesn't use yields -1, which is cached too; GL silently ignores writes to
// location -1.
int ShaderProgram::location(const char* name) {
    if (auto it = locations_.find(name); it != locations_.end()) return it->second;
    int at = gl().getUniformLocation(id_, name);
    locations_.emplace(name, at);
    return at;
}

void ShaderProgram::set(const char* name, int value) {
    gl().uniform1i(location(name), value);
}
void ShaderProgram::set(const char* name, float value) {
    gl().uniform1f(location(name), value);
}
void ShaderProgram::set(const char* name, const glm::vec2& value) {
    gl().uniform2fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::vec3& value) {
    gl().uniform3fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::vec4& value) {
    gl().uniform4fv(location(name), 1, glm::value_ptr(value));
}
// GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
void ShaderProgram::set(const char* name, const glm::mat3& value) {
    gl().uniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::mat4& value) {
    gl().uniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace qf
