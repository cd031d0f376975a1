// The typed wrappers over a JavaBridge implementation: result-type checks, invalid handles,
// instance release, and JavaBridge::Current(). Relies only on the implementation's five calls.
#include "platform/java/JavaBridge.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

// Turns calls made by name into calls on the installed bridge, without letting a failure reach the
// game as an exception. GetClass wraps a looked-up handle in a JavaClass, whose NewObject makes a
// JavaObject. Both pass their calls through one private function that answers with the default
// when the wrapper is invalid and otherwise runs the bridge's answer through Checked. The wrappers
// hold plain pointers to the bridge and do not own it. JavaBridgeScope sets the current bridge,
// and nested scopes must end in reverse order.
JavaBridge* g_current = nullptr;

void LogLine(const std::string& line) {
    Log("Java", line);
}

// The implementation's answer, or the default when it answered with another type.
JavaValue Checked(JavaValue got, JavaType wanted, std::string_view className, std::string_view method) {
    // Types must match exactly; nothing is converted. With Int wanted, a String "7" is logged and
    // becomes 0.
    if (got.type() == wanted) return got;
    if (wanted == JavaType::Void) return JavaValue();  // a result nobody asked for is dropped
    LogLine("[" + std::string(className) + "." + std::string(method) + "] returned " +
            std::string(JavaTypeName(got.type())) + " where " + std::string(JavaTypeName(wanted)) +
            " was expected; using the default");
    return JavaValue::DefaultOf(wanted);
}

}  // namespace

std::string_view JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Bool:
            return "bool";
        case JavaType::Int:
            return "int";
        case JavaType::String:
            return "string";
    }
    // Reached only by a value outside the enum. Leaving out a default label lets the compiler warn
    // when a new type is not handled here.
    return "?";
}

bool JavaValue::AsBool() const {
    // get_if gives null for another type where std::get would throw, so an Int 1 reads as false
    // rather than true.
    const bool* v = std::get_if<bool>(&value_);
    return v != nullptr && *v;
}
int JavaValue::AsInt() const {
    const int* v = std::get_if<int>(&value_);
    return v != nullptr ? *v : 0;
}
std::string JavaValue::AsString() const {
    const std::string* v = std::get_if<std::string>(&value_);
    return v != nullptr ? *v : std::string();
}

// The result has the requested type, so callers can read it with the matching As function; Void
// gives the empty value.
JavaValue JavaValue::DefaultOf(JavaType type) {
    switch (type) {
        case JavaType::Bool:
            return JavaValue(false);
        case JavaType::Int:
            return JavaValue(0);
        case JavaType::String:
            return JavaValue(std::string());
        case JavaType::Void:
            break;
    }
    return JavaValue();
}

// Arguments are joined without separators, as JNI expects: one Int argument with a String result
// gives "(I)Ljava/lang/String;".
std::string JniSignature(std::span<const JavaValue> args, JavaType returns) {
    auto code = [](JavaType t) -> std::string_view {
        switch (t) {
            case JavaType::Bool:
                return "Z";
            case JavaType::Int:
                return "I";
            case JavaType::String:
                return "Ljava/lang/String;";
            case JavaType::Void:
                break;
        }
        return "V";
    };
    std::string sig = "(";
    for (const JavaValue& a : args) sig += code(a.type());
    sig += ")";
    sig += code(returns);
    return sig;
}

JavaValue JavaClass::CallStatic(std::string_view method, JavaType returns,
                                std::initializer_list<JavaValue> args) const {
    if (!valid()) {
        LogLine("[" + name_ + "." + std::string(method) + "] class not found; call ignored");
        return JavaValue::DefaultOf(returns);
    }
    // The span only views the caller's temporary argument list, so an implementation that keeps
    // arguments after the call must copy them.
    const std::span<const JavaValue> list(args.begin(), args.size());
    return Checked(bridge_->CallStaticMethod(handle_, name_, method, returns, list), returns, name_, method);
}

void JavaClass::CallStaticVoid(std::string_view method, std::initializer_list<JavaValue> args) const {
    CallStatic(method, JavaType::Void, args);
}
bool JavaClass::CallStaticBool(std::string_view method, std::initializer_list<JavaValue> args) const {
    return CallStatic(method, JavaType::Bool, args).AsBool();
}
int JavaClass::CallStaticInt(std::string_view method, std::initializer_list<JavaValue> args) const {
    return CallStatic(method, JavaType::Int, args).AsInt();
}
std::string JavaClass::CallStaticString(std::string_view method,
                                        std::initializer_list<JavaValue> args) const {
    return CallStatic(method, JavaType::String, args).AsString();
}

JavaObject JavaClass::NewObject(std::initializer_list<JavaValue> constructorArgs) const {
    JavaObject object;
    // Set before the checks, so an object that could not be made still names its class in later
    // log lines.
    object.className_ = name_;
    if (!valid()) {
        LogLine("[" + name_ + "] class not found; no instance made");
        return object;
    }
    const std::span<const JavaValue> list(constructorArgs.begin(), constructorArgs.size());
    const std::optional<JavaHandle> handle = bridge_->NewInstance(handle_, name_, list);
    // A handle of 0 counts as failure too, because valid() reads 0 as "no instance".
    if (!handle || *handle == 0) {
        LogLine("[" + name_ + "] constructor " + JniSignature(list, JavaType::Void) +
                " failed; no instance made");
        return object;
    }
    // Filled in only on success: an object returned earlier stays invalid, and its destructor
    // releases nothing.
    object.bridge_ = bridge_;
    object.handle_ = *handle;
    return object;
}

// Emptying the source makes it invalid, so its destructor does not release the instance now owned
// here.
JavaObject::JavaObject(JavaObject&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)),
      className_(std::move(other.className_)),
      handle_(std::exchange(other.handle_, 0)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    // Without this check a self-move would release the instance and leave the object empty.
    if (this != &other) {
        // The instance held so far must go back before its handle is overwritten, or nothing could
        // release it any more.
        Release();
        bridge_ = std::exchange(other.bridge_, nullptr);
        className_ = std::move(other.className_);
        handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
}

JavaObject::~JavaObject() {
    Release();
}

void JavaObject::Release() {
    if (valid()) bridge_->ReleaseInstance(handle_);
    // Clearing both fields makes a second Release do nothing.
    bridge_ = nullptr;
    handle_ = 0;
}

JavaValue JavaObject::Call(std::string_view method, JavaType returns,
                           std::initializer_list<JavaValue> args) const {
    // Covers default-constructed and moved-from objects as well as those whose constructor failed.
    if (!valid()) {
        LogLine("[" + className_ + "#" + std::string(method) + "] no instance; call ignored");
        return JavaValue::DefaultOf(returns);
    }
    const std::span<const JavaValue> list(args.begin(), args.size());
    return Checked(bridge_->CallMethod(handle_, className_, method, returns, list), returns, className_,
                   method);
}

void JavaObject::CallVoid(std::string_view method, std::initializer_list<JavaValue> args) const {
    Call(method, JavaType::Void, args);
}
bool JavaObject::CallBool(std::string_view method, std::initializer_list<JavaValue> args) const {
    return Call(method, JavaType::Bool, args).AsBool();
}
int JavaObject::CallInt(std::string_view method, std::initializer_list<JavaValue> args) const {
    return Call(method, JavaType::Int, args).AsInt();
}
std::string JavaObject::CallString(std::string_view method, std::initializer_list<JavaValue> args) const {
    return Call(method, JavaType::String, args).AsString();
}

JavaBridge::JavaBridge() {
    static std::uint64_t lastSerial = 0;
    // Incremented before use, so the first bridge gets 1 and no bridge gets 0 from here.
    serial_ = ++lastSerial;
}

JavaClass JavaBridge::GetClass(std::string_view className) {
    JavaClass cls;
    // Kept even when the lookup fails, so that ignored calls can log which class was meant.
    cls.name_ = std::string(className);
    const std::optional<JavaHandle> handle = FindClass(className);
    if (!handle || *handle == 0) {
        LogLine("[" + cls.name_ + "] class not found");
        return cls;
    }
    cls.bridge_ = this;
    cls.handle_ = *handle;
    return cls;
}

JavaBridge& JavaBridge::Current() {
    TUMBRIX_ASSERT(g_current != nullptr, "JavaBridge::Current() used but no backend installed a Java bridge");
    return *g_current;
}

bool JavaBridge::IsInstalled() {
    return g_current != nullptr;
}

// The previous bridge is saved before the body replaces it. With scope B inside scope A, ending B
// brings A's bridge back, and ending A restores what was there before both.
JavaBridgeScope::JavaBridgeScope(JavaBridge& bridge) : previous_(g_current) {
    g_current = &bridge;
}
JavaBridgeScope::~JavaBridgeScope() {
    g_current = previous_;
}

}  // namespace platform
