/*
 * Holds the GLSL for stamping the brush: a vertex program that tells each fragment how far its
 * stamp lies from a reference stamp, and fragment programs that turn this into a point of the
 * target picture, discard by brush, target or mask, and write the revealed colour. Most of the
 * fragment code is pasted together from macros that share local names (b, c, inTarget, a, l), so
 * the order of the pieces matters. The segment program spells out its own steps: it clamps the
 * target look-up instead of testing the target's alpha, and has no solid switch.
 */
#include "Component/smearnode/SmearShaders.h"

// One draw can hold many stamps, because each vertex works out its own stamp's centre; the corners
// of a quad agree on it, so v_stampShift is constant across a stamp. This needs texture
// coordinates running 0..1 over an unrotated quad of size v_stampExtent. With extent (40, 20), the
// top-left vertex (80, 60) at coordinate (0, 0) gives centre (80, 60) - (-20, 10) = (100, 50).
// Against origin (90, 55) the shift is (10, 5): 10 right and 5 down, since y is flipped to match
// the target picture.
const char* const smearStamp_vert =
    "attribute vec2 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_projection;\n"
    "uniform vec2 v_stampOrigin;\n"
    "uniform vec2 v_stampExtent;\n"
    "varying vec2 v_texCoord;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_stampShift;\n"
    "void main() {\n"
    "    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);\n"
    "    v_texCoord = a_texCoord;\n"
    "    v_fragmentColor = a_color;\n"
    // The centre of this vertex's stamp: the brush quad spans v_stampExtent around it, v downward.
    "    vec2 centre = a_position - (a_texCoord - 0.5) * vec2(1.0, -1.0) * v_stampExtent;\n"
    "    v_stampShift = (centre - v_stampOrigin) * vec2(1.0, -1.0);\n"
    "}\n";

// The varyings must match the vertex program by name and type. GLSL ES gives fragment floats no
// default precision, hence the guarded statement. v_texCoord_target is the reference stamp's
// top-left corner, in the same units as the sizes and with y down. With corner (70, 30), shift
// (10, 5) and the middle of a 40 x 20 brush, the target point is (70 + 10 + 20, 30 + 5 + 10) =
// (100, 45), which in a 200 x 90 target is sampled at (0.5, 0.5).
#define SMEAR_HEADER                                                                                         \
    "#ifdef GL_ES\n"                                                                                         \
    "precision highp float;\n"                                                                               \
    "#endif\n"                                                                                               \
    "varying vec4 v_fragmentColor;\n"                                                                        \
    "varying vec2 v_texCoord;\n"                                                                             \
    "varying vec2 v_stampShift;\n"                                                                           \
    "uniform sampler2D s_texture_paint;\n"                                                                   \
    "uniform sampler2D s_texture_target;\n"                                                                  \
    "uniform float f_alpha_value_paint;\n"                                                                   \
    "uniform float f_alpha_value_target;\n"                                                                  \
    "uniform vec2 v_texCoord_target;\n"                                                                      \
    "uniform vec2 v_texSize_paint;\n"                                                                        \
    "uniform vec2 v_texSize_target;\n"                                                                       \
    "uniform int b_paint_anti_aliasing;\n"                                                                   \
    "uniform vec4 v_color_target;\n"                                                                         \
    "uniform int b_color_enable;\n"

// The brush texel, the revealed colour c (discarding transparent brush texels and too transparent target
// texels) and the point of the target picture under this fragment.
#define SMEAR_REVEAL                                                                                         \
    "    vec4 b = texture2D(s_texture_paint, v_texCoord);\n"                                                 \
    "    if (b.a <= f_alpha_value_paint) discard;\n"                                                         \
    "    vec2 inTarget = v_texCoord_target + v_stampShift + v_texCoord * v_texSize_paint;\n"                 \
    "    vec4 c;\n"                                                                                          \
    "    if (b_color_enable != 0) {\n"                                                                       \
    "        c = v_color_target;\n"                                                                          \
    "    } else {\n"                                                                                         \
    "        c = texture2D(s_texture_target, inTarget / v_texSize_target);\n"                                \
    "        if (c.a < f_alpha_value_target) discard;\n"                                                     \
    "    }\n"

// b_solid_enable chooses between writing the revealed colour and writing only a fixed alpha,
// f_solid_rate; SMEAR_OUTPUT reads both.
#define SMEAR_SOLID_UNIFORMS                                                                                 \
    "uniform int b_solid_enable;\n"                                                                          \
    "uniform float f_solid_rate;\n"

// Expects l to be declared earlier in main. With the switch at 0 the source colour is black and
// only alpha carries a value into the blend; l is dropped, so brush softness and tint have no
// effect. The earlier discards still apply, so the stamp keeps the brush's shape.
#define SMEAR_OUTPUT                                                                                         \
    "    if (b_solid_enable != 0) gl_FragColor = l;\n"                                                       \
    "    else gl_FragColor = vec4(0.0, 0.0, 0.0, f_solid_rate);\n"

// Outside the stencil picture counts as transparent, whatever the texture's edge holds.
#define SMEAR_STENCIL_UNIFORMS                                                                               \
    "uniform sampler2D s_texture_stencil;\n"                                                                 \
    "uniform vec2 v_texSize_stencil;\n"                                                                      \
    "uniform float f_alpha_threshold;\n"                                                                     \
    "uniform int b_stencil_inverted;\n"                                                                      \
    "float stencilAlpha(vec2 at) {\n"                                                                        \
    "    if (any(lessThan(at, vec2(0.0))) || any(greaterThan(at, vec2(1.0)))) return 0.0;\n"                 \
    "    return texture2D(s_texture_stencil, at).a;\n"                                                       \
    "}\n"

// Discards by the stencil alpha a; then l = c, weighted by the brush alpha when anti-aliased, times V.
#define SMEAR_STENCIL_TEST                                                                                   \
    "    if (b_stencil_inverted == 0 && a <= f_alpha_threshold) discard;\n"                                  \
    "    if (b_stencil_inverted == 1 && a > f_alpha_threshold) discard;\n"                                   \
    "    vec4 l = c;\n"                                                                                      \
    "    if (b_paint_anti_aliasing == 1) l = l * b.a;\n"                                                     \
    "    l = l * v_fragmentColor;\n"

// Anti-aliasing scales all four channels, which keeps a premultiplied colour premultiplied: c =
// (0.8, 0.4, 0, 1) under brush alpha 0.5 and a white tint becomes (0.4, 0.2, 0, 0.5). Without it,
// each brush texel above the alpha threshold writes the full colour, giving a hard edge.
const char* const smearPositonTextureColor_frag =
    SMEAR_HEADER SMEAR_SOLID_UNIFORMS "void main() {\n" SMEAR_REVEAL "    vec4 l = v_fragmentColor * c;\n"
                                      "    if (b_paint_anti_aliasing == 1) l = l * b.a;\n" SMEAR_OUTPUT "}\n";

// The stencil shares the target's top-left corner, so inTarget serves both look-ups, each divided
// by its own picture's size. The point (150, 40) in a 100 x 100 stencil becomes (1.5, 0.4), which
// counts as alpha 0: it is discarded normally and painted when inverted. An alpha equal to the
// threshold falls on the discarded side normally and on the kept side when inverted, so the two
// modes never overlap.
const char* const SmearClippingPositonTextureColor_frag =
    SMEAR_HEADER SMEAR_SOLID_UNIFORMS SMEAR_STENCIL_UNIFORMS
    "void main() {\n" SMEAR_REVEAL
    "    float a = stencilAlpha(inTarget / v_texSize_stencil);\n" SMEAR_STENCIL_TEST SMEAR_OUTPUT "}\n";

// Here the stencil has its own brush corner, v_texCoord_stencil, so the mask can be offset from
// the target while the colour still comes from inTarget. The shift and brush offset are added
// unscaled, so both pictures move by the same distance per stamp.
const char* const SmearClippingBonePositonTextureColor_frag =
    SMEAR_HEADER SMEAR_SOLID_UNIFORMS SMEAR_STENCIL_UNIFORMS
    "uniform vec2 v_texCoord_stencil;\n"
    "void main() {\n" SMEAR_REVEAL
    "    vec2 inStencil = v_texCoord_stencil + v_stampShift + v_texCoord * v_texSize_paint;\n"
    "    float a = stencilAlpha(inStencil / v_texSize_stencil);\n" SMEAR_STENCIL_TEST SMEAR_OUTPUT "}\n";

// The region colour is compared premultiplied, as the segment texel is stored; the tolerance is just
// below one 8-bit step, so only the exact colour matches.
const char* const SmearSegmentPositonTextureColor_frag = SMEAR_HEADER
    "uniform sampler2D s_texture_segment;\n"
    "uniform vec2 v_texSize_segment;\n"
    "uniform vec4 v_color_segment;\n"
    "void main() {\n"
    "    vec4 b = texture2D(s_texture_paint, v_texCoord);\n"
    "    if (b.a <= f_alpha_value_paint) discard;\n"
    "    vec2 inTarget = v_texCoord_target + v_stampShift + v_texCoord * v_texSize_paint;\n"
    "    vec4 s = texture2D(s_texture_segment, inTarget / v_texSize_segment);\n"
    "    vec3 difference = abs(s.rgb - v_color_segment.rgb * s.a);\n"
    "    if (difference.r > 0.00392 || difference.g > 0.00392 || difference.b > 0.00392) discard;\n"
    "    if (s.a == 0.0) discard;\n"
    "    vec4 l;\n"
    "    if (b_color_enable == 0) l = texture2D(s_texture_target, clamp(inTarget / v_texSize_target, 0.0, "
    "1.0));\n"
    "    else l = v_color_target;\n"
    "    if (b_paint_anti_aliasing == 1) l = l * b.a;\n"
    "    l = l * s.a * v_fragmentColor;\n"
    "    gl_FragColor = l;\n"
    "}\n";
