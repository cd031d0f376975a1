// RecordingJavaBridge: the call log, scripted answers and the readable printer.
// Relies on nothing but the JavaBridge interface.
#include "platform/java/RecordingJavaBridge.h"

#include <ostream>

namespace platform {

// Plays the Java side without a Java runtime: it logs each constructor, static and instance call
// in order and answers from results scripted beforehand. The JavaCall factories build the log
// entries, and the stream operators turn them into readable text. Classes and instances draw their
// handles from one shared counter, so the numbers do not overlap. Results and missing classes must
// be set before the code under test asks for them.
JavaCall JavaCall::Static(std::string className, std::string method, std::vector<JavaValue> args,
                          JavaType returns) {
    return JavaCall{std::move(className), std::move(method), true, std::move(args), returns};
}
JavaCall JavaCall::Instance(std::string className, std::string method, std::vector<JavaValue> args,
                            JavaType returns) {
    return JavaCall{std::move(className), std::move(method), false, std::move(args), returns};
}
JavaCall JavaCall::Constructor(std::string className, std::vector<JavaValue> args) {
    // The printer recognizes a constructor by this method name together with the false static
    // flag, so both must stay as they are.
    return JavaCall{std::move(className), std::string(kConstructor), false, std::move(args), JavaType::Void};
}

std::ostream& operator<<(std::ostream& out, const JavaValue& value) {
    switch (value.type()) {
        case JavaType::Void:
            return out << "void";
        case JavaType::Bool:
            return out << (value.AsBool() ? "true" : "false");
        case JavaType::Int:
            return out << value.AsInt();
        case JavaType::String:
            break;
    }
    out << '"';
    for (char c : value.AsString()) {
        // Quotes and backslashes get a backslash in front, so the end of the string stays clear:
        // a"b prints as "a\"b".
        if (c == '"' || c == '\\') out << '\\';
        out << c;
    }
    return out << '"';
}

std::ostream& operator<<(std::ostream& out, const JavaCall& call) {
    const bool constructor = call.methodName == JavaCall::kConstructor && !call.isStatic;
    if (constructor)
        out << "new " << call.className;
    else if (call.isStatic)
        out << "static " << call.className << "." << call.methodName;
    else
        out << call.className << "#" << call.methodName;
    out << "(";
    // The separator goes before each argument but the first. An instance call with "hi" and 3
    // reads: com.example.Plugin#show("hi", 3) -> void.
    for (std::size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    out << ")";
    if (!constructor) out << " -> " << JavaTypeName(call.returns);
    return out;
}

// GoogleTest finds a function of this name and form through the argument's namespace and uses it
// to print values in failure messages.
void PrintTo(const JavaCall& call, std::ostream* out) {
    *out << call;
}
void PrintTo(const JavaValue& value, std::ostream* out) {
    *out << value;
}

std::string RecordingJavaBridge::ResultKey(std::string_view className, std::string_view method) {
    std::string key(className);
    // The line break keeps the two names apart: without it, "ab" with "c" and "a" with "bc" would
    // share a key.
    key += '\n';
    key += method;
    return key;
}

void RecordingJavaBridge::SetResult(std::string_view className, std::string_view method, JavaValue result) {
    // A later result for the same pair replaces the earlier one. The key holds neither arguments
    // nor call kind, so overloads, static and instance calls of one name share the answer.
    results_[ResultKey(className, method)] = std::move(result);
}

void RecordingJavaBridge::SetClassMissing(std::string_view className) {
    missing_.emplace(className);
}

JavaValue RecordingJavaBridge::Answer(std::string_view className, std::string_view method,
                                      JavaType returns) const {
    auto it = results_.find(ResultKey(className, method));
    // The scripted result is returned even if its type differs from `returns`; the wrapper's
    // Checked then logs that and uses the default. Reading does not consume it, so repeated calls
    // get the same answer.
    return it != results_.end() ? it->second : JavaValue::DefaultOf(returns);
}

std::optional<JavaHandle> RecordingJavaBridge::FindClass(std::string_view className) {
    // Logged before the missing check, so failed and repeated lookups show up too.
    classLookups.emplace_back(className);
    if (missing_.count(className) != 0) return std::nullopt;
    // A class keeps the handle from its first lookup.
    auto it = classes_.find(className);
    if (it != classes_.end()) return it->second;
    const JavaHandle handle = nextHandle_++;
    classes_.emplace(std::string(className), handle);
    return handle;
}

std::optional<JavaHandle> RecordingJavaBridge::NewInstance(JavaHandle, std::string_view className,
                                                           std::span<const JavaValue> args) {
    // The arguments are copied because the span views a list that ends with the caller's
    // expression.
    calls.push_back(
        JavaCall::Constructor(std::string(className), std::vector<JavaValue>(args.begin(), args.end())));
    const JavaHandle handle = nextHandle_++;
    live_.insert(handle);
    return handle;
}

JavaValue RecordingJavaBridge::CallStaticMethod(JavaHandle, std::string_view className,
                                                std::string_view method, JavaType returns,
                                                std::span<const JavaValue> args) {
    calls.push_back(JavaCall::Static(std::string(className), std::string(method),
                                     std::vector<JavaValue>(args.begin(), args.end()), returns));
    return Answer(className, method, returns);
}

JavaValue RecordingJavaBridge::CallMethod(JavaHandle, std::string_view className, std::string_view method,
                                          JavaType returns, std::span<const JavaValue> args) {
    calls.push_back(JavaCall::Instance(std::string(className), std::string(method),
                                       std::vector<JavaValue>(args.begin(), args.end()), returns));
    return Answer(className, method, returns);
}

void RecordingJavaBridge::ReleaseInstance(JavaHandle object) {
    // What remains in live_ are the instances made but not yet released.
    live_.erase(object);
}

}  // namespace platform
