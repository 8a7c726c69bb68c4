#pragma once

#include "coursefile/CoursePrompt.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

namespace holecraft {

/// Picks a file for "Browse...": for saving or opening, over a parent, with a title and a
/// place to start; returns the path chosen, or the empty text when the user cancels.
using FileChooser = std::function<QString(NameRequest::Purpose purpose, QWidget* parent,
                                          const QString& title, const QString& start)>;

/// The desktop's file dialog.
FileChooser DesktopFileChooser();

/// Asks for the name of a course file: the typed line is the file's path, relative to the
/// current folder unless it says otherwise; "Browse..." fills it from the file chooser.
class CourseNameDialog : public QDialog {
public:
    CourseNameDialog(const NameRequest& request, FileChooser chooser, QWidget* parent = nullptr);

    QString name() const;
    /// Whether the name is the one the file chooser gave, which asks before replacing a file.
    bool chosenByBrowsing() const;

private:
    void browse();

    NameRequest::Purpose purpose_;
    FileChooser chooser_;
    QLineEdit* name_ = nullptr;
    QString browsed_;
};

/// The file commands' prompt in the window: the dialog above.
class WindowCoursePrompt : public CoursePrompt {
public:
    WindowCoursePrompt(QWidget* parent, FileChooser chooser)
        : parent_(parent), chooser_(std::move(chooser)) {}

    std::string AskName(const NameRequest& request) override;
    /// Asks "A course file named ... is there already. Replace it?", No by default; a name
    /// chosen with "Browse..." was asked about there.
    bool ConfirmReplace(const std::string& name) override;

private:
    QWidget* parent_;
    FileChooser chooser_;
    bool browsed_ = false; // the last name came from the file chooser unchanged
};

} // namespace holecraft
