// InputJournal's JSON form and the replay pump. Relies on nlohmann/json. Reading is strict: any
// unknown type, missing field or wrong field type rejects the whole text with one log line.
#include "platform/input/InputJournal.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/input/InputState.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Converts recorded input events to JSON text and back, and feeds them into an InputState again
// frame by frame. Writing goes through ToJsonVisitor and reading through EventFrom, so the type
// and field names in those two must stay in step. The readers check a field's type before
// converting it and throw on a mismatch; FromJson is where those exceptions end, as a log line and
// an empty result. Replay relies on the frame order that FromJson enforces, because Pump moves its
// cursor forward and does not go back.
constexpr std::string_view kFormat = "tumbrix-input-journal";

json Vec(glm::vec2 v) {
    return json::array({v.x, v.y});
}

struct ToJsonVisitor {
    json& out;
    void operator()(const KeyDownEvent& e) {
        out["type"] = "keyDown";
        out["key"] = e.key;
        if (e.fromGamepad) out["gamepad"] = true;
    }
    void operator()(const KeyUpEvent& e) {
        out["type"] = "keyUp";
        out["key"] = e.key;
    }
    void operator()(const ButtonDownEvent& e) {
        out["type"] = "buttonDown";
        out["button"] = static_cast<int>(e.button);
    }
    void operator()(const ButtonUpEvent& e) {
        out["type"] = "buttonUp";
        out["button"] = static_cast<int>(e.button);
    }
    void operator()(const PointerMoveEvent& e) {
        out["type"] = "pointerMove";
        out["position"] = Vec(e.position);
    }
    void operator()(const WheelEvent& e) {
        out["type"] = "wheel";
        out["delta"] = Vec(e.delta);
    }
    void operator()(const TouchDownEvent& e) { Touch("touchDown", e.id, e.position); }
    void operator()(const TouchMoveEvent& e) { Touch("touchMove", e.id, e.position); }
    void operator()(const TouchUpEvent& e) { Touch("touchUp", e.id, e.position); }
    void operator()(const TouchCancelEvent&) { out["type"] = "touchCancel"; }
    void operator()(const MousePresentEvent& e) {
        out["type"] = "mousePresent";
        out["present"] = e.present;
    }
    void operator()(const TextInputEvent& e) {
        out["type"] = "text";
        out["text"] = e.text;
    }
    void Touch(const char* type, TouchId id, glm::vec2 p) {
        out["type"] = type;
        out["id"] = id;
        out["position"] = Vec(p);
    }
};

// Field readers throw std::runtime_error naming the field; FromJson turns that into a log line.
const json& Field(const json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end()) throw std::runtime_error(std::string("missing \"") + name + "\"");
    return *it;
}
std::string String(const json& o, const char* name) {
    const json& v = Field(o, name);
    if (!v.is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a string");
    return v.get<std::string>();
}
std::int64_t Integer(const json& o, const char* name) {
    const json& v = Field(o, name);
    if (!v.is_number_integer()) throw std::runtime_error(std::string("\"") + name + "\" is not an integer");
    return v.get<std::int64_t>();
}
glm::vec2 Vector(const json& o, const char* name) {
    const json& v = Field(o, name);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error(std::string("\"") + name + "\" is not a pair of numbers");
    const glm::vec2 value{v[0].get<float>(), v[1].get<float>()};
    // A number past a float's range would become infinite here and be written back as null,
    // a journal that no longer reads.
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
        throw std::runtime_error(std::string("\"") + name + "\" is out of range");
    return value;
}
PointerButton Button(const json& o) {
    const std::int64_t b = Integer(o, "button");
    if (b < 0 || b >= kPointerButtonCount) throw std::runtime_error("\"button\" out of range");
    return static_cast<PointerButton>(b);
}

InputEvent EventFrom(const json& o) {
    const std::string type = String(o, "type");
    if (type == "keyDown") {
        const auto pad = o.find("gamepad");
        if (pad != o.end() && !pad->is_boolean()) throw std::runtime_error("\"gamepad\" is not a boolean");
        return KeyDownEvent{String(o, "key"), pad != o.end() && pad->get<bool>()};
    }
    if (type == "keyUp") return KeyUpEvent{String(o, "key")};
    if (type == "buttonDown") return ButtonDownEvent{Button(o)};
    if (type == "buttonUp") return ButtonUpEvent{Button(o)};
    if (type == "pointerMove") return PointerMoveEvent{Vector(o, "position")};
    if (type == "wheel") return WheelEvent{Vector(o, "delta")};
    if (type == "touchDown") return TouchDownEvent{Integer(o, "id"), Vector(o, "position")};
    if (type == "touchMove") return TouchMoveEvent{Integer(o, "id"), Vector(o, "position")};
    if (type == "touchUp") return TouchUpEvent{Integer(o, "id"), Vector(o, "position")};
    if (type == "touchCancel") return TouchCancelEvent{};
    if (type == "text") return TextInputEvent{String(o, "text")};
    if (type == "mousePresent") {
        const json& v = Field(o, "present");
        if (!v.is_boolean()) throw std::runtime_error("\"present\" is not a boolean");
        return MousePresentEvent{v.get<bool>()};
    }
    throw std::runtime_error("unknown event type \"" + type + "\"");
}

}  // namespace

// Neither order nor kMaxEntries is checked here, though FromJson enforces both. InputState passes
// its own frame counter, which BeginFrame only increments.
void InputJournal::Record(std::uint64_t frame, const InputEvent& event) {
    entries_.push_back(JournalEntry{frame, event});
}

std::string InputJournal::ToJson() const {
    json events = json::array();
    for (const JournalEntry& entry : entries_) {
        json o = json::object();
        o["frame"] = entry.frame;
        std::visit(ToJsonVisitor{o}, entry.event);
        events.push_back(std::move(o));
    }
    json doc = json::object();
    doc["format"] = kFormat;
    doc["version"] = 1;
    doc["events"] = std::move(events);
    // Typed text that is not valid UTF-8 (a broken input method) is kept with replacement marks
    // rather than losing the journal.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<InputJournal> InputJournal::FromJson(std::string_view text) {
    try {
        const json doc = json::parse(text);
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        if (String(doc, "format") != kFormat) throw std::runtime_error("not an input journal");
        if (Integer(doc, "version") != 1) throw std::runtime_error("unsupported version");
        const json& events = Field(doc, "events");
        if (!events.is_array()) throw std::runtime_error("\"events\" is not an array");
        // Comes before the reserve below, so the entry storage is bounded by the limit.
        if (events.size() > kMaxEntries) throw std::runtime_error("too many events");
        InputJournal journal;
        journal.entries_.reserve(events.size());
        std::uint64_t lastFrame = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const json& o = events[i];
            if (!o.is_object()) throw std::runtime_error("event " + std::to_string(i) + " is not an object");
            // The inner try puts the event's index in front of the reader's message, as in: event
            // 4: missing "key". The outer one also receives the JSON parser's own exceptions.
            try {
                const std::int64_t frame = Integer(o, "frame");
                // The sign is tested first because a negative frame cast to unsigned would look
                // like a very late one. Frames 3, 3, 5 are accepted; 5 followed by 4 is not, since
                // Pump would skip the 4.
                if (frame < 0 || static_cast<std::uint64_t>(frame) < lastFrame)
                    throw std::runtime_error("frame numbers must not go backwards");
                lastFrame = static_cast<std::uint64_t>(frame);
                journal.entries_.push_back(JournalEntry{lastFrame, EventFrom(o)});
            } catch (const std::runtime_error& e) {
                throw std::runtime_error("event " + std::to_string(i) + ": " + e.what());
            }
        }
        // Reached after the last event has been read, so a bad entry never yields a partial
        // journal.
        return journal;
    } catch (const std::exception& e) {
        Log("Input", std::string("Failed to read input journal: ") + e.what());
        return std::nullopt;
    }
}

// With entries for frames 2, 5, 5 and the state at frame 5, the first loop passes over the 2, the
// second applies both 5s in recorded order, and finished() becomes true. The state must not be
// recording into the journal being replayed, as applied events would append new entries for this
// same frame.
void InputReplay::Pump(InputState& state) {
    const auto& entries = journal_->entries();
    while (next_ < entries.size() && entries[next_].frame < state.frame()) ++next_;
    while (next_ < entries.size() && entries[next_].frame == state.frame()) {
        state.Apply(entries[next_].event);
        ++next_;
    }
}

}  // namespace platform
