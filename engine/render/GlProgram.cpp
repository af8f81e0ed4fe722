#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {

unsigned GlProgram::Compile(unsigned type, const char* source, const char* label) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error("Render: {} shader does not compile: {}", label, info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned GlProgram::Link(const char* vertex, const char* fragment, const char* label) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, label);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, label);
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof(info), nullptr, info);
        Log::Error("Render: {} program does not link: {}", label, info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine
