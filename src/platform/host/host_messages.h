#pragma once
// Messages from the host app: queued from any thread, delivered on the main
// thread at the start of the frame.

namespace quiver {

class HostMessages {
public:
    static HostMessages& get();
    void deliver();
};

}  // namespace quiver
