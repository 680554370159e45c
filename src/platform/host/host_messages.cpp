#include "platform/host/host_messages.h"

namespace quiver {

HostMessages& HostMessages::get() {
    static HostMessages instance;
    return instance;
}

void HostMessages::deliver() {}

}  // namespace quiver
