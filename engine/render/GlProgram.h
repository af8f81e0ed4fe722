// GlProgram: compiles and links the GLSL ES 3.00 programs of the renderers; a source that does not
// compile or link is logged with the driver's words and gives 0.
#pragma once

namespace engine {

class GlProgram {
public:
    // 0 (logged) when either stage does not compile or the two do not link; `label` names it in the log.
    static unsigned Link(const char* vertex, const char* fragment, const char* label);

private:
    static unsigned Compile(unsigned type, const char* source, const char* label);
};

}  // namespace engine
