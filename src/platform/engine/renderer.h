#pragma once
// The renderer interface the engine calls once per frame, after the cameras.
// The headless port has none.

namespace quiver {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render() = 0;
};

}  // namespace quiver
