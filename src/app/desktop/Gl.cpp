/*
 * Fills one table of OpenGL function pointers by name through SDL and hands it out read-only.
 * loadGl() passes each slot to a Loader, which stores the address and remembers the first name
 * that gave none. The table is shared by the whole program and starts out null, so the order is
 * fixed: make the context current, call loadGl(), and only then call through gl().
 */
#include "app/desktop/Gl.h"

#include <SDL.h>

namespace qf {

namespace {

GlFunctions functions;

// Callable that fills one slot per call and carries the first failure along, so loadGl() needs no
// check after each line.
class Loader {
public:
    // F is deduced from the slot, so the cast always yields the slot's own type. The compiler
    // cannot compare that type with the name: the two must be paired correctly by hand.
    template <class F>
    void operator()(F& slot, const char* name) {
        slot = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        // Keeps the first missing name only; later slots are still looked up.
        if (!slot && !missing) missing = name;
    }
    std::optional<std::string> missing;
};

} // namespace

// Hands out the table itself, not a copy, so a reference taken before loadGl() sees the loaded
// pointers afterwards.
const GlFunctions& gl() {
    return functions;
}

std::optional<std::string> loadGl() {
    GlFunctions& f = functions;
    Loader get;
    get(f.getString, "glGetString");
    get(f.getError, "glGetError");
    get(f.viewport, "glViewport");
    get(f.clearColor, "glClearColor");
    get(f.clear, "glClear");
    get(f.enable, "glEnable");
    get(f.disable, "glDisable");
    get(f.blendFunc, "glBlendFunc");
    get(f.frontFace, "glFrontFace");
    get(f.cullFace, "glCullFace");
    get(f.depthMask, "glDepthMask");
    get(f.depthFunc, "glDepthFunc");
    get(f.pixelStorei, "glPixelStorei");
    get(f.readPixels, "glReadPixels");
    get(f.readBuffer, "glReadBuffer");
    get(f.lineWidth, "glLineWidth");
    get(f.genBuffers, "glGenBuffers");
    get(f.deleteBuffers, "glDeleteBuffers");
    get(f.bindBuffer, "glBindBuffer");
    get(f.bufferData, "glBufferData");
    get(f.bufferSubData, "glBufferSubData");
    get(f.genVertexArrays, "glGenVertexArrays");
    get(f.deleteVertexArrays, "glDeleteVertexArrays");
    get(f.bindVertexArray, "glBindVertexArray");
    get(f.enableVertexAttribArray, "glEnableVertexAttribArray");
    get(f.vertexAttribPointer, "glVertexAttribPointer");
    get(f.drawElements, "glDrawElements");
    get(f.drawArrays, "glDrawArrays");
    get(f.createShader, "glCreateShader");
    get(f.deleteShader, "glDeleteShader");
    get(f.shaderSource, "glShaderSource");
    get(f.compileShader, "glCompileShader");
    get(f.getShaderiv, "glGetShaderiv");
    get(f.getShaderInfoLog, "glGetShaderInfoLog");
    get(f.createProgram, "glCreateProgram");
    get(f.deleteProgram, "glDeleteProgram");
    get(f.attachShader, "glAttachShader");
    get(f.bindAttribLocation, "glBindAttribLocation");
    get(f.linkProgram, "glLinkProgram");
    get(f.getProgramiv, "glGetProgramiv");
    get(f.getProgramInfoLog, "glGetProgramInfoLog");
    get(f.useProgram, "glUseProgram");
    get(f.getUniformLocation, "glGetUniformLocation");
    get(f.uniform1i, "glUniform1i");
    get(f.uniform1f, "glUniform1f");
    get(f.uniform2fv, "glUniform2fv");
    get(f.uniform3fv, "glUniform3fv");
    get(f.uniform4fv, "glUniform4fv");
    get(f.uniformMatrix3fv, "glUniformMatrix3fv");
    get(f.uniformMatrix4fv, "glUniformMatrix4fv");
    get(f.genTextures, "glGenTextures");
    get(f.deleteTextures, "glDeleteTextures");
    get(f.bindTexture, "glBindTexture");
    get(f.activeTexture, "glActiveTexture");
    get(f.texImage2D, "glTexImage2D");
    get(f.texParameteri, "glTexParameteri");
    get(f.generateMipmap, "glGenerateMipmap");
    // Empty when every slot was found. Otherwise the table is partly filled, with null in the
    // slots that failed, and must not be used as if complete.
    return get.missing;
}

} // namespace qf
