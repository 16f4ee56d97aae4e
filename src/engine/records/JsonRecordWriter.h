#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one compact JSON document value by value, in the order given; JsonRecords drives it.
class JsonRecordWriter {
public:
    void BeginObject();
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    void Integer(std::int64_t value);
    // The shortest text that reads back as the same value. JSON has no NaN or infinities: those
    // are written as 0 and logged with the member's name.
    void Float(float value);
    void Float(double value);
    void Bool(bool value);
    // Invalid UTF-8 is replaced, so the document always parses.
    void String(std::string_view value);
    // An asset reference in object-reference form: {"instanceID":0}.
    void ObjectReference();

    [[nodiscard]] std::string Take() { return std::move(text_); }

private:
    void BeforeValue();
    template <typename F>
    void FloatText(F value);

    std::string text_;
    std::vector<bool> needsComma_; // one per open object or array
    bool afterKey_ = false;
    std::string lastKey_;
};

} // namespace engine
