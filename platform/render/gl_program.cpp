#include "platform/render/gl_program.h"

#include "platform/render/gl.h"

namespace platform {

namespace {

GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
        error = std::string("a built-in shader did not compile: ") + buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned linkProgram(const std::string& defines, const char* vertex, const char* fragment,
                     std::string& error) {
    std::string header = kShaderVersion + defines;
    GLuint vs = compile(GL_VERTEX_SHADER, header + vertex, error);
    if (!vs)
        return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, header + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(p, sizeof buffer, nullptr, buffer);
        error = std::string("a built-in shader did not link: ") + buffer;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace platform
