#pragma once

#include "analysis/AllocationRules.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QSpinBox;

namespace holecraft {

/// The card in use as 18 boxes, holes 1 to 9 above 10 to 18, each empty or an index of 1 to
/// 18; an index given twice is marked.
class CardInUseBoxes : public QWidget {
public:
    explicit CardInUseBoxes(QWidget* parent = nullptr);

    /// The card, where every box holds an index and none twice; else nothing.
    std::optional<CardIndexes> card() const;
    /// Why the boxes give no card though some are filled; empty where they give one or are
    /// all empty.
    QString problem() const;
    bool empty() const;
    void setCard(const std::optional<CardIndexes>& card);
    /// The box of hole 1, where a label's key leads.
    QWidget* firstBox() const;

    /// Called whenever a box changes.
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void markTwice();

    std::array<QSpinBox*, HoleCount> boxes_{};
    std::function<void()> changed_;
};

/// The choice of recommendations: the guidance's own, or with the national ones.
QComboBox* RulesChoice(QWidget* parent);
RuleSet::Name RulesChosen(const QComboBox& choice);

} // namespace holecraft
