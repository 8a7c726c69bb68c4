#pragma once

#include <string>

namespace holecraft {

/// What the file commands ask the user for a name.
struct NameRequest {
    enum class Purpose { Save, Open };
    std::string title;
    std::string message;
    std::string defaultName;
    Purpose purpose;
};

/// How the file commands talk to the user: the window answers with dialogs, tests with
/// scripted answers.
class CoursePrompt {
public:
    virtual ~CoursePrompt() = default;
    /// The name typed, or the empty text when the user cancels.
    virtual std::string AskName(const NameRequest& request) = 0;
    /// Tells the user something in plain words.
    virtual void Tell(const std::string& message) = 0;
};

} // namespace holecraft
