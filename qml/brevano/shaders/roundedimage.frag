#version 440

// The part `shown` (x, y, width, height, in 0..1 of the texture) of the source, drawn over an
// item of `size` cut to corners of `radius`: a pixel counts as far as it lies inside the outline,
// as a rounded rectangle's own smoothed edge is drawn. Premultiplied colour stays premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 shown;
    vec2 size;
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 half_size = 0.5 * size;
    vec2 q = abs(qt_TexCoord0 * size - half_size) - half_size + radius;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    fragColor = texture(source, shown.xy + qt_TexCoord0 * shown.zw) * (coverage * qt_Opacity);
}
