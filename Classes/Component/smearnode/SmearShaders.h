#pragma once
/// The programs of the smear canvases (GLSL ES 1.00). One vertex program serves them all: it passes the
/// brush's texture coordinate (v_texCoord, 0..1 across the brush, v downward) and the vertex colour
/// (v_fragmentColor, premultiplied) through, and tells each fragment how far its stamp lies from the stamp
/// that the offset uniforms were set for (v_stampShift, points, y downward), so that every stamp of a
/// stroke goes out in one draw.
///
/// Offsets and sizes are in picture points with y counted downward from a picture's top edge: a brush
/// texel at t of a stamp lies at v_texCoord_target + v_stampShift + t * v_texSize_paint in the target
/// picture. A discarded fragment leaves the canvas pixel as it was.

/// The stamps' vertex program. v_stampOrigin is the centre (canvas pixels) of the stamp that the offset
/// uniforms describe; v_stampExtent the brush quad's size on the canvas (its content size times its scale).
extern const char* const smearStamp_vert;

/// Reveals the target picture (or a flat colour) under the brush, or outputs the erase alpha.
extern const char* const smearPositonTextureColor_frag;
/// As the smear program, painting only where the stencil (aligned with the target at their top-left
/// corners) passes the alpha threshold.
extern const char* const SmearClippingPositonTextureColor_frag;
/// As the clipping program, with the stencil placed by an offset of its own (v_texCoord_stencil).
extern const char* const SmearClippingBonePositonTextureColor_frag;
/// Reveals the target only on segment pixels of one colour, weighted by the segment's alpha.
extern const char* const SmearSegmentPositonTextureColor_frag;
