#pragma once
// The per-build settings of the manifest and project-settings rewriter,
// class-wide. The caller fills them in before the rewriter's single instance is
// first created: the instance copies them once, at construction. Every value
// goes back to its default on ProcessState::reset().

#include <string>

#include "platform/core/process_state.h"

namespace quiver {

class AndroidMainfestConfig {
public:
    AndroidMainfestConfig() = delete;

    // Landscape (true) or portrait (false) screen orientation.
    inline static ClassWide<bool> islandscape{"AndroidMainfestConfig.islandscape", false};
    inline static ClassWide<std::string> companeName{"AndroidMainfestConfig.companeName"};
    inline static ClassWide<std::string> productName{"AndroidMainfestConfig.productName"};
    // Android package name.
    inline static ClassWide<std::string> packageName{"AndroidMainfestConfig.packageName"};
    // Analytics application key, written to the manifest's "UMENG_APPKEY" entry.
    inline static ClassWide<std::string> umentKey{"AndroidMainfestConfig.umentKey"};
    // The same three for the Chinese-market release.
    inline static ClassWide<std::string> chinese_productName{"AndroidMainfestConfig.chinese_productName"};
    inline static ClassWide<std::string> chinese_packageName{"AndroidMainfestConfig.chinese_packageName"};
    inline static ClassWide<std::string> chinese_umentKey{"AndroidMainfestConfig.chinese_umentKey"};
};

}  // namespace quiver
