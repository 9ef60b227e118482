#pragma once
// The one optional argument a routine, delayed call, message, button or animation event passes by name.

#include <string>
#include <variant>

namespace engine {

class Value {
public:
    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int>(v_); }
    bool isFloat() const { return std::holds_alternative<float>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }

    // Whole numbers pass where a real number is wanted, as they do in the data files.
    bool toBool() const { return isBool() ? std::get<bool>(v_) : (isInt() ? std::get<int>(v_) != 0 : false); }
    int toInt() const {
        return isInt() ? std::get<int>(v_) : (isFloat() ? static_cast<int>(std::get<float>(v_)) : 0);
    }
    float toFloat() const {
        return isFloat() ? std::get<float>(v_) : (isInt() ? static_cast<float>(std::get<int>(v_)) : 0.0f);
    }
    const std::string& toString() const {
        static const std::string none;
        return isString() ? std::get<std::string>(v_) : none;
    }
    std::string describe() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, int, float, std::string> v_;
};

inline std::string Value::describe() const {
    if (isBool()) return toBool() ? "true" : "false";
    if (isInt()) return std::to_string(toInt());
    if (isFloat()) return std::to_string(toFloat());
    if (isString()) return "\"" + toString() + "\"";
    return "none";
}

}  // namespace engine
