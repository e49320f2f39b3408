// A picture drawn in software, shown 1:1 (texture row 0 is its top row).
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D picture;
uniform vec2 size;    // the output, in pixels
uniform vec2 origin;  // its lower left corner in the framebuffer
void main() {
  vec2 at = gl_FragCoord.xy - origin;
  at = vec2(at.x, size.y - at.y) / size;
  gl_FragColor = vec4(texture2D(picture, at).bgr, 1.0);  // uploaded as B, G, R, A
}
