/*
 * Asks for a course file's name and, before a file is replaced, for consent. WindowCoursePrompt
 * runs a CourseNameDialog for each request, and the dialog calls the file chooser it was given
 * when the user browses. The dialog remembers the path the chooser returned, and the prompt keeps
 * only whether the accepted name is still that path. ConfirmReplace reads this, so it must follow
 * the AskName call whose name it asks about.
 */
#include "ui/CourseNameDialog.h"
#include "ui/WindowWords.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace holecraft {

// SAVE writes a bare name as it is, without an extension, so every file is listed first:
// a filter of *.course alone would hide most saved courses.
FileChooser DesktopFileChooser() {
    return [](NameRequest::Purpose purpose, QWidget* parent, const QString& title,
              const QString& start) {
        const QString everyFile = Tr("All files (*)");
        QFileDialog dialog(parent, title, start);
        dialog.setObjectName(QStringLiteral("courseFileChooser"));
        dialog.setNameFilters({everyFile, Tr("Course files (*.course)")});
        dialog.selectNameFilter(everyFile);
        if (purpose == NameRequest::Purpose::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        // Cancelling gives the empty text, which browse() takes as no choice; value(0) gives the
        // same if the list is empty.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

CourseNameDialog::CourseNameDialog(const NameRequest& request, FileChooser chooser, QWidget* parent)
    : QDialog(parent), purpose_(request.purpose), chooser_(std::move(chooser)) {
    setObjectName(QStringLiteral("courseNameDialog"));
    setWindowTitle(QString::fromStdString(request.title));

    auto* message = new QLabel(QString::fromStdString(request.message), this);
    name_ = new QLineEdit(QString::fromStdString(request.defaultName), this);
    name_->setObjectName(QStringLiteral("courseName"));
    name_->setMinimumWidth(320);
    name_->selectAll(); // typing replaces the offered name
    message->setBuddy(name_);
    auto* browse = new QPushButton(Tr("Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setAutoDefault(false); // Enter stays OK
    connect(browse, &QPushButton::clicked, this, &CourseNameDialog::browse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A bare name is a file in the current folder, which the user cannot otherwise see.
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    auto* folderNote = new QLabel(request.purpose == NameRequest::Purpose::Open
                                      ? Tr("A name without a folder is read from %1.").arg(folder)
                                      : Tr("A name without a folder is saved in %1.").arg(folder),
                                  this);
    folderNote->setObjectName(QStringLiteral("folderNote"));
    folderNote->setWordWrap(true);
    // Plain text keeps a folder name with characters such as "<" from being read as markup.
    folderNote->setTextFormat(Qt::PlainText);

    auto* line = new QHBoxLayout;
    line->addWidget(name_, 1);
    line->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addLayout(line);
    layout->addWidget(folderNote);
    layout->addWidget(buttons);
    // The dialog keeps to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CourseNameDialog::name() const {
    return name_->text();
}

void CourseNameDialog::browse() {
    const QString current = name_->text();
    // A typed name is resolved against the current folder, file name included: "a.course" in /golf
    // starts the chooser at /golf/a.course.
    const QString folder =
        current.isEmpty() ? QDir::currentPath() : QFileInfo(current).absoluteFilePath();
    const QString chosen = chooser_(purpose_, this, windowTitle(), folder);
    // A cancelled chooser leaves both the typed name and the earlier choice as they were.
    if (!chosen.isEmpty()) {
        name_->setText(chosen);
        browsed_ = chosen;
    }
}

bool CourseNameDialog::chosenByBrowsing() const {
    // Any edit after browsing makes this false, and typing the same path back makes it true again.
    // Without the first test, an empty line in a dialog never browsed would count as chosen.
    return !browsed_.isEmpty() && name_->text() == browsed_;
}

std::string WindowCoursePrompt::AskName(const NameRequest& request) {
    CourseNameDialog dialog(request, chooser_, parent_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Set on every call, a cancelled one too, so that an earlier name's consent does not carry
    // over to the next.
    browsed_ = accepted && dialog.chosenByBrowsing();
    // An accepted but empty line gives the same empty string as Cancel, so the caller cannot tell
    // them apart.
    return accepted ? dialog.name().toStdString() : std::string();
}

bool WindowCoursePrompt::ConfirmReplace(const std::string& name) {
    if (browsed_) {
        // The file chooser has already asked about this name, and a second question would repeat
        // it.
        return true;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("Holecraft"),
                         Tr("A course file named \"%1\" is there already. Replace it?")
                             .arg(QString::fromStdString(name)),
                         QMessageBox::Yes | QMessageBox::No, parent_);
    question.setObjectName(QStringLiteral("replaceQuestion"));
    question.setDefaultButton(QMessageBox::No);
    // Any answer but Yes, closing the box included, keeps the file.
    return question.exec() == QMessageBox::Yes;
}

} // namespace holecraft
