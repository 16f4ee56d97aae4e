// Keeps the render library non-empty until the window front end lands.
namespace render { void RenderAnchor() {} }
