// The Android Java bridge as game code sees it: find a class by name, call its static methods,
// make an instance with a constructor and call methods on it, with bool, int and string
// arguments and void, bool, int or string results. Relies on a backend installing one
// JavaBridge as Current(); RecordingJavaBridge is the one tests use. There is no JNI here: an
// Android backend implements the five calls of the implementer section below.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Failures never throw and never stop the game: a class that is not found, an instance that
// could not be made, or a result of the wrong type gives the result type's default (false, 0,
// "") with one engine log line (tag "Java").

enum class JavaType { Void, Bool, Int, String };

std::string_view JavaTypeName(JavaType type);

// One argument or result. Only the Java types the game passes exist; anything else (a long, a
// double, a pointer) does not compile, so an accidental conversion cannot slip through.
class JavaValue {
public:
    JavaValue() = default;  // void
    JavaValue(bool v) : value_(v) {}
    JavaValue(int v) : value_(v) {}
    JavaValue(const char* v) : value_(std::string(v)) {}
    JavaValue(std::string_view v) : value_(std::string(v)) {}
    JavaValue(std::string v) : value_(std::move(v)) {}
    template <class T>
    JavaValue(T) = delete;

    JavaType type() const { return static_cast<JavaType>(value_.index()); }
    // The value, or the type's default when it holds another type.
    bool AsBool() const;
    int AsInt() const;
    std::string AsString() const;
    static JavaValue DefaultOf(JavaType type);

    bool operator==(const JavaValue&) const = default;

private:
    std::variant<std::monostate, bool, int, std::string> value_;
};

// The JNI signature of a method with these argument types and this result: "(Ljava/lang/String;ZI)V".
std::string JniSignature(std::span<const JavaValue> args, JavaType returns);

class JavaBridge;
class JavaObject;

using JavaHandle = std::uint64_t;

// A handle on a Java class (cheap to copy; class handles live as long as the bridge).
class JavaClass {
public:
    const std::string& name() const { return name_; }
    bool valid() const { return bridge_ != nullptr && handle_ != 0; }

    void CallStaticVoid(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    bool CallStaticBool(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    int CallStaticInt(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    std::string CallStaticString(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    // A new instance through the constructor that takes these arguments.
    JavaObject NewObject(std::initializer_list<JavaValue> constructorArgs = {}) const;

private:
    friend class JavaBridge;
    JavaValue CallStatic(std::string_view method, JavaType returns,
                         std::initializer_list<JavaValue> args) const;

    JavaBridge* bridge_ = nullptr;
    std::string name_;
    JavaHandle handle_ = 0;
};

// A Java instance; owns its reference and gives it back to the bridge when destroyed.
// Move-only. The bridge must outlive it.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    ~JavaObject();

    const std::string& className() const { return className_; }
    bool valid() const { return bridge_ != nullptr && handle_ != 0; }

    void CallVoid(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    bool CallBool(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    int CallInt(std::string_view method, std::initializer_list<JavaValue> args = {}) const;
    std::string CallString(std::string_view method, std::initializer_list<JavaValue> args = {}) const;

private:
    friend class JavaClass;
    JavaValue Call(std::string_view method, JavaType returns, std::initializer_list<JavaValue> args) const;
    void Release();

    JavaBridge* bridge_ = nullptr;
    std::string className_;
    JavaHandle handle_ = 0;
};

class JavaBridge {
public:
    JavaBridge();
    virtual ~JavaBridge() = default;

    // Unique to this bridge within the process and never reused, so a class handle cached for
    // the run can tell that a later bridge (a test's next one, maybe at the same address) is
    // another bridge and look its class up again.
    std::uint64_t serial() const { return serial_; }

    // The installed bridge. Asserts (aborts with a message) when none is installed: on the
    // desktop the device layer uses its do-nothing device and never asks for one.
    static JavaBridge& Current();
    static bool IsInstalled();

    // A class by its Java name ("com.example.Plugin"); not found gives an invalid handle and a
    // log line (calls on it then do nothing but log).
    JavaClass GetClass(std::string_view className);

    // ---- What an implementation provides. Handles are its own non-zero numbers. ----
    virtual std::optional<JavaHandle> FindClass(std::string_view className) = 0;
    virtual std::optional<JavaHandle> NewInstance(JavaHandle cls, std::string_view className,
                                                  std::span<const JavaValue> args) = 0;
    // `returns` is the result type the caller wants (part of the method's signature).
    virtual JavaValue CallStaticMethod(JavaHandle cls, std::string_view className, std::string_view method,
                                       JavaType returns, std::span<const JavaValue> args) = 0;
    virtual JavaValue CallMethod(JavaHandle object, std::string_view className, std::string_view method,
                                 JavaType returns, std::span<const JavaValue> args) = 0;
    virtual void ReleaseInstance(JavaHandle object) = 0;

private:
    std::uint64_t serial_;
};

// Installs a bridge as Current() for its lifetime and puts back the previous one on exit.
class JavaBridgeScope {
public:
    explicit JavaBridgeScope(JavaBridge& bridge);
    ~JavaBridgeScope();
    JavaBridgeScope(const JavaBridgeScope&) = delete;
    JavaBridgeScope& operator=(const JavaBridgeScope&) = delete;

private:
    JavaBridge* previous_;
};

}  // namespace platform
