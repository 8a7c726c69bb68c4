#pragma once

#include "CoursePrompt.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace holecraft {

/// Asks for the name of a course file: the typed line is the file's path, relative to the
/// current folder unless it says otherwise; "Browse..." fills it from the desktop's file
/// dialog.
class CourseNameDialog : public QDialog {
public:
    CourseNameDialog(const NameRequest& request, QWidget* parent = nullptr);

    QString name() const;

private:
    void browse();

    NameRequest::Purpose purpose_;
    QLineEdit* name_ = nullptr;
};

/// The file commands' prompt in the window: the dialog above, and messages through the
/// window's own way of telling the user.
class WindowCoursePrompt : public CoursePrompt {
public:
    WindowCoursePrompt(QWidget* parent, std::function<void(const QString&)> tell)
        : parent_(parent), tell_(std::move(tell)) {}

    std::string AskName(const NameRequest& request) override;
    void Tell(const std::string& message) override;

private:
    QWidget* parent_;
    std::function<void(const QString&)> tell_;
};

} // namespace holecraft
