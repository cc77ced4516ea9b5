#pragma once
// The ids of one kind of interface component that are enabled on active
// objects right now, in the order they were enabled. A component adds itself
// in OnEnable and leaves in OnDisable, so the interface can ask "is there any
// scroll view?" without walking every element. Ids of any world: resolve
// them against yours.

#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"

namespace kv::ui_internal {

class EnabledIds {
public:
    /// The one list for components of kind T.
    template <class T>
    static EnabledIds& Of() {
        static EnabledIds list;
        return list;
    }

    void Add(HandleId id) {
        if (std::find(ids_.begin(), ids_.end(), id) == ids_.end()) ids_.push_back(id);
    }
    void Remove(HandleId id) { std::erase(ids_, id); }
    const std::vector<HandleId>& ids() const { return ids_; }

private:
    std::vector<HandleId> ids_;
};

}  // namespace kv::ui_internal
