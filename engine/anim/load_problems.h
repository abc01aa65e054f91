#pragma once
// Shared by the clip and controller readers (not a public header): collects the problems
// of one file, each as one line "source: where: problem".

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace eng::anim_detail {

class LoadProblems {
public:
    explicit LoadProblems(const std::string& source) : source_(source) {}
    void add(const std::string& where, const std::string& problem);
    bool any() const { return !text_.empty(); }
    const std::string& text() const { return text_; }

    // One problem per key of object not in known.
    void checkKeys(const nlohmann::json& object, std::initializer_list<const char*> known,
                   const std::string& where);

private:
    const std::string& source_;
    std::string text_;
};

// "a string", "an array of 3", ... for messages.
std::string describe(const nlohmann::json& j);

// The whole file; false with "file: cannot be opened" in error.
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error);

// Parses text as a JSON object; false (with the problem added) when it is not one.
bool parseObject(std::string_view text, nlohmann::json& out, const char* what, LoadProblems& problems);

} // namespace eng::anim_detail
