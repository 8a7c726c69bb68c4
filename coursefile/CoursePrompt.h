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

/// How the file commands ask the user for a name: the window answers with a dialog, tests
/// with scripted answers. What went wrong comes back from the commands as a value.
class CoursePrompt {
public:
    virtual ~CoursePrompt() = default;
    /// The name typed, or the empty text when the user cancels.
    virtual std::string AskName(const NameRequest& request) = 0;
    /// Whether SAVE may replace the file of that name, another course's than the one it
    /// offered: true when the user says so.
    virtual bool ConfirmReplace(const std::string& name) = 0;
};

} // namespace holecraft
