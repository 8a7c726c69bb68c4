#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace holecraft::testing {

/// Answers the next modal dialog of the given object name as soon as it opens, so that a
/// test can answer a dialog that a click opens.
///
/// A dialog left open after the answer (a check inside it failed and returned early) is
/// rejected, and the test fails there, so that it reports the failure instead of waiting for
/// a click that never comes. A modal dialog of another name that stays open for more than a
/// second is closed the same way; after `patienceMs` without the dialog, the watch ends.
void AnswerDialog(const QString& objectName, std::function<void(QDialog&)> answer,
                  int patienceMs = 5000);

} // namespace holecraft::testing
