#version 440

// The tutorial's dimming: `color` at `strength` over an item of `size` cut to corners of
// `radius`, as a rounded rectangle's own smoothed edge is drawn, and clear inside `hole` (x, y,
// width, height in the item's pixels, square corners). Drawn straight into the window: no
// offscreen copy of the window's size is needed to round the dimming's corners.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
    float strength;
    vec4 hole;
    vec2 size;
    float radius;
};

void main()
{
    vec2 p = qt_TexCoord0 * size;
    vec2 half_size = 0.5 * size;
    vec2 q = abs(p - half_size) - half_size + radius;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    vec2 in_hole = step(hole.xy, p) * step(p, hole.xy + hole.zw);
    float alpha = strength * coverage * qt_Opacity * (1.0 - in_hole.x * in_hole.y);
    fragColor = vec4(color.rgb * alpha, alpha);
}
