#pragma once
// ShaderProgram: a linked vertex and fragment shader pair, with its uniforms looked up by name
// once. Attributes are bound to fixed locations given at build time, so meshes and programs
// agree without asking each other.
//
//   auto program = ShaderProgram::build(vertexSource, fragmentSource, {"position", "normal"});
//   if (!program) fail(program.error());
//   program->use(); program->set("colour", glm::vec4(1));

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qf {

class ShaderProgram {
public:
    /// The program, or the compiler's or linker's message.
    static std::variant<std::unique_ptr<ShaderProgram>, std::string>
    build(const char* vertexSource, const char* fragmentSource, const std::vector<std::string>& attributes);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, const glm::vec2& value);
    void set(const char* name, const glm::vec3& value);
    void set(const char* name, const glm::vec4& value);
    void set(const char* name, const glm::mat3& value);
    void set(const char* name, const glm::mat4& value);

private:
    explicit ShaderProgram(unsigned id) : id_(id) {}
    int location(const char* name);

    unsigned id_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

} // namespace qf
