// The Java bridge tests use: records every call in order (class, method, static or not,
// typed arguments, the result type asked for) as JavaCall values that compare with == and print
// readably in gtest failures, and answers with results the test scripted per method.
// Relies on JavaBridge's interface only; it runs no Java.
#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/java/JavaBridge.h"

namespace platform {

struct JavaCall {
    static constexpr std::string_view kConstructor = "<init>";  // JNI's name for constructors

    std::string className;
    std::string methodName;
    bool isStatic = false;
    std::vector<JavaValue> args;
    JavaType returns = JavaType::Void;

    bool operator==(const JavaCall&) const = default;

    static JavaCall Static(std::string className, std::string method, std::vector<JavaValue> args = {},
                           JavaType returns = JavaType::Void);
    static JavaCall Instance(std::string className, std::string method, std::vector<JavaValue> args = {},
                             JavaType returns = JavaType::Void);
    static JavaCall Constructor(std::string className, std::vector<JavaValue> args = {});
};

// `static a.B.M(false, 3, "x") -> bool`, `a.B#M("x") -> void`, `new a.B()`.
std::ostream& operator<<(std::ostream& out, const JavaCall& call);
std::ostream& operator<<(std::ostream& out, const JavaValue& value);
void PrintTo(const JavaCall& call, std::ostream* out);
void PrintTo(const JavaValue& value, std::ostream* out);

class RecordingJavaBridge final : public JavaBridge {
public:
    // Every call in order, constructors included.
    std::vector<JavaCall> calls;
    // Every class lookup in order, found or not.
    std::vector<std::string> classLookups;

    // Every later call of that method of that class (static or instance) answers `result`.
    // Unscripted calls answer the default of the type asked for.
    void SetResult(std::string_view className, std::string_view method, JavaValue result);
    // Lookups of this class fail from now on, as on a device without the plugin.
    void SetClassMissing(std::string_view className);
    // Instances made and not yet released.
    std::size_t liveInstances() const { return live_.size(); }

    std::optional<JavaHandle> FindClass(std::string_view className) override;
    std::optional<JavaHandle> NewInstance(JavaHandle cls, std::string_view className,
                                          std::span<const JavaValue> args) override;
    JavaValue CallStaticMethod(JavaHandle cls, std::string_view className, std::string_view method,
                               JavaType returns, std::span<const JavaValue> args) override;
    JavaValue CallMethod(JavaHandle object, std::string_view className, std::string_view method,
                         JavaType returns, std::span<const JavaValue> args) override;
    void ReleaseInstance(JavaHandle object) override;

private:
    JavaValue Answer(std::string_view className, std::string_view method, JavaType returns) const;

    static std::string ResultKey(std::string_view className, std::string_view method);

    std::map<std::string, JavaValue, std::less<>> results_;  // by ResultKey
    std::set<std::string, std::less<>> missing_;
    std::map<std::string, JavaHandle, std::less<>> classes_;
    std::set<JavaHandle> live_;
    JavaHandle nextHandle_ = 1;
};

}  // namespace platform
