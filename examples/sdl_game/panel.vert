#version 450
// The module's panel: a rectangle of the window (in clip space) drawn from four corners made
// here, with the texture rows of its top and bottom.
layout(push_constant) uniform Panel {
    vec4 rect;  // left, top, right, bottom in clip space
    vec2 rows;  // texture row of the top edge and of the bottom edge
} panel;
layout(location = 0) out vec2 along;

void main() {
    const vec2 corner = vec2(gl_VertexIndex & 1, gl_VertexIndex >> 1);
    gl_Position = vec4(mix(panel.rect.xy, panel.rect.zw, corner), 0.0, 1.0);
    along = vec2(corner.x, mix(panel.rows.x, panel.rows.y, corner.y));
}
