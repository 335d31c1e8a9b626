/*
 * Gives the renderer its OpenGL entry points as a table of typed pointers, reached through gl()
 * and filled by loadGl(). The Khronos header supplies the pointer types and the GL_ constants, and
 * calls go through the table rather than to linked GL functions. The pointers belong to the
 * context that was current when they were loaded, so loading comes after the context is made and
 * before the first call.
 */
#pragma once
// Gl: the OpenGL 3.3 core functions the renderer calls, loaded once through SDL after the context
// is made. Only the desktop front end includes this; call through `gl()`:
//
//   if (auto missing = loadGl()) fail("OpenGL function " + *missing + " is missing");
//   gl().clear(GL_COLOR_BUFFER_BIT);

#include <GL/glcorearb.h>

#include <optional>
#include <string>

namespace qf {

// One slot per function, null until loadGl() fills it. A new function needs both a slot here and a
// line in loadGl() with its exact GL name; with the slot alone it stays null, and loadGl() does
// not report it.
struct GlFunctions {
    PFNGLGETSTRINGPROC getString = nullptr;
    PFNGLGETERRORPROC getError = nullptr;
    PFNGLVIEWPORTPROC viewport = nullptr;
    PFNGLCLEARCOLORPROC clearColor = nullptr;
    PFNGLCLEARPROC clear = nullptr;
    PFNGLENABLEPROC enable = nullptr;
    PFNGLDISABLEPROC disable = nullptr;
    PFNGLBLENDFUNCPROC blendFunc = nullptr;
    PFNGLFRONTFACEPROC frontFace = nullptr;
    PFNGLCULLFACEPROC cullFace = nullptr;
    PFNGLDEPTHMASKPROC depthMask = nullptr;
    PFNGLDEPTHFUNCPROC depthFunc = nullptr;
    PFNGLPIXELSTOREIPROC pixelStorei = nullptr;
    PFNGLREADPIXELSPROC readPixels = nullptr;
    PFNGLREADBUFFERPROC readBuffer = nullptr;
    PFNGLLINEWIDTHPROC lineWidth = nullptr;
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC bufferSubData = nullptr;
    PFNGLGENVERTEXARRAYSPROC genVertexArrays = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC deleteVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC bindVertexArray = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    // The last argument is a byte offset into the bound array buffer, passed as a pointer: 3 *
    // sizeof(float) skips a position of three floats.
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    // Takes its offset into the index buffer the same way, in bytes rather than indices.
    PFNGLDRAWELEMENTSPROC drawElements = nullptr;
    PFNGLDRAWARRAYSPROC drawArrays = nullptr;
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    // Takes effect at the next linkProgram, so locations have to be bound before linking.
    PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    // The uniform setters from here on act on the program last passed to useProgram, so that call
    // comes first.
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM1FPROC uniform1f = nullptr;
    PFNGLUNIFORM2FVPROC uniform2fv = nullptr;
    PFNGLUNIFORM3FVPROC uniform3fv = nullptr;
    PFNGLUNIFORM4FVPROC uniform4fv = nullptr;
    PFNGLUNIFORMMATRIX3FVPROC uniformMatrix3fv = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv = nullptr;
    PFNGLGENTEXTURESPROC genTextures = nullptr;
    PFNGLDELETETEXTURESPROC deleteTextures = nullptr;
    PFNGLBINDTEXTUREPROC bindTexture = nullptr;
    PFNGLACTIVETEXTUREPROC activeTexture = nullptr;
    PFNGLTEXIMAGE2DPROC texImage2D = nullptr;
    PFNGLTEXPARAMETERIPROC texParameteri = nullptr;
    PFNGLGENERATEMIPMAPPROC generateMipmap = nullptr;
};

// The table is const to callers; only loadGl() writes to it.
const GlFunctions& gl();
/// Loads every function; the name of the first one the driver lacks, or nothing.
std::optional<std::string> loadGl();

} // namespace qf
