// Fails on purpose: a check inside the answer to the course name prompt fails and returns
// before the prompt is closed. The test around it must still end, reporting the failure.
#include "tests/support/DialogAnswer.h"
#include "ui/SheetWindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace holecraft;

class DialogFailureProbe : public QObject {
    Q_OBJECT

private slots:
    void checkThatFailsInsideTheAnswer() {
        SheetWindow window;
        window.show();
        testing::AnswerDialog(QStringLiteral("courseNameDialog"), [](QDialog& dialog) {
            QVERIFY(dialog.findChild<QLineEdit*>("no such line") != nullptr);
        });
        QTest::mouseClick(window.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    }
};

QTEST_MAIN(DialogFailureProbe)
#include "DialogFailureProbe.moc"
