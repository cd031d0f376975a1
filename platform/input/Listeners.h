// A list of callbacks that the input services call back (finger down, finger up, gesture).
// Relies on: nothing but the standard library. Listeners may add or remove listeners (themselves
// included) while a dispatch is running; that is the one thing this list is careful about.
// It does not queue events or call anything later: Dispatch calls every listener in order, now.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Handle of one subscription; 0 never names one, so a default-constructed id is "none".
using ListenerId = std::uint64_t;

template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    // Contract: a listener added during a dispatch is first called by the next dispatch.
    ListenerId Add(Callback callback) {
        const ListenerId id = nextId_++;
        (dispatchDepth_ > 0 ? pending_ : slots_).push_back(Slot{id, std::move(callback)});
        return id;
    }

    // Contract: after Remove returns the listener is never called again, even later in the
    // dispatch that is running. The callback object itself is destroyed only once no dispatch
    // is running, so a listener may remove itself from inside its own call. Unknown ids and 0
    // are ignored (unsubscribing twice is harmless).
    void Remove(ListenerId id) {
        if (id == 0) return;
        for (auto* list : {&slots_, &pending_}) {
            for (Slot& slot : *list) {
                if (slot.id == id) {
                    slot.id = 0;
                    needsCompaction_ = true;
                }
            }
        }
        Compact();
    }

    void Dispatch(Args... args) {
        ++dispatchDepth_;
        // Index loop over the size at entry: additions go to pending_, so slots_ never grows
        // (and never moves a callback that is running) while any dispatch is on the stack.
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].id != 0) slots_[i].callback(args...);
        }
        --dispatchDepth_;
        if (dispatchDepth_ == 0 && !pending_.empty()) {
            for (Slot& slot : pending_) slots_.push_back(std::move(slot));
            pending_.clear();
        }
        Compact();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const auto* list : {&slots_, &pending_})
            for (const Slot& slot : *list) n += slot.id != 0 ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        ListenerId id;
        Callback callback;
    };

    void Compact() {
        if (dispatchDepth_ > 0 || !needsCompaction_) return;
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
        std::erase_if(pending_, [](const Slot& s) { return s.id == 0; });
        needsCompaction_ = false;
    }

    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    ListenerId nextId_ = 1;
    int dispatchDepth_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace platform
