#version 450
layout(binding = 0) uniform sampler2D picture;
layout(location = 0) in vec2 along;
layout(location = 0) out vec4 fragment;

void main() {
    fragment = texture(picture, along);
}
