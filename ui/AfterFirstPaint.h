#pragma once

#include <QObject>

#include <functional>

namespace holecraft {

/// Runs a function once the first paint of any of the application's windows has finished
/// (and another, if given, when the expose that asks for it arrives):
/// the paint runs while the window handles its first expose (or the update request that
/// follows it), and a zero timer set then fires once that handling, flush to the screen
/// included, is done. It watches every window of the application, so that it can be made
/// before the window it times, and it ends its watch once it has run.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject* parent, std::function<void()> then,
                    std::function<void()> exposed = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> then_;
    std::function<void()> exposed_;
    bool painted_ = false;
};

} // namespace holecraft
