/*
 * Keeps the card in the spin boxes themselves, 0 standing for an empty one, so that there is no
 * second copy to hold in step. A change to a box first renews the red marks and then calls the
 * owner's function, which can ask for the card or the problem. The card is given only once the
 * checks for emptiness, repeats and gaps have passed. The choice of recommendations is a separate
 * combo box, read back by position.
 */
#include "ui/CardInUseBoxes.h"
#include "ui/WindowWords.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSpinBox>

namespace holecraft {

CardInUseBoxes::CardInUseBoxes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cardInUse"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        auto* box = new QSpinBox(this);
        box->setRange(0, HoleCount);
        box->setSpecialValueText(QStringLiteral(" ")); // 0: no index yet
        box->setObjectName(QStringLiteral("cardInUse%1").arg(h + 1));
        box->setAccessibleName(Tr("Index of hole %1 on the card in use").arg(h + 1));
        box->setToolTip(Tr("Hole %1").arg(h + 1));
        connect(box, &QSpinBox::valueChanged, this, [this] {
            markTwice();
            if (changed_) {
                changed_();
            }
        });
        boxes_[h] = box;
        grid->addWidget(box, h < 9 ? 0 : 1, static_cast<int>(h % 9));
    }
}

std::optional<CardIndexes> CardInUseBoxes::card() const {
    // problem() is silent when all boxes are empty, so without empty() a card of zeros would come
    // out.
    if (empty() || !problem().isEmpty()) {
        return std::nullopt;
    }
    CardIndexes card{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        card[h] = boxes_[h]->value();
    }
    return card;
}

QWidget* CardInUseBoxes::firstBox() const {
    return boxes_.front();
}

bool CardInUseBoxes::empty() const {
    for (const QSpinBox* box : boxes_) {
        if (box->value() > 0) {
            return false;
        }
    }
    return true;
}

QString CardInUseBoxes::problem() const {
    std::array<int, HoleCount + 1> seen{};
    int filled = 0;
    for (const QSpinBox* box : boxes_) {
        const int index = box->value();
        // Repeats are told before gaps: with 17 boxes filled and 5 in two of them, the message
        // names the 5, not the missing index.
        if (index > 0 && ++seen[static_cast<std::size_t>(index)] > 1) {
            return Tr("Index %1 stands on two holes of the card in use: give each of 1 to 18 "
                      "once, or leave every box empty.")
                .arg(index);
        }
        filled += index > 0 ? 1 : 0;
    }
    if (filled > 0 && filled < HoleCount) {
        return Tr("The card in use has %1 of its 18 indexes: give them all, or leave every box "
                  "empty.")
            .arg(filled);
    }
    return {};
}

void CardInUseBoxes::setCard(const std::optional<CardIndexes>& card) {
    for (std::size_t h = 0; h < HoleCount; ++h) {
        // Each box whose value changes signals by itself, so `changed_` may run many times here
        // and find the card half filled.
        boxes_[h]->setValue(card ? (*card)[h] : 0);
    }
}

// An index on two holes shows in red on both, so that the box to change is plain to see.
void CardInUseBoxes::markTwice() {
    // Slot 0 counts the empty boxes, which are no repeats; the test for an index above 0 below
    // leaves them unmarked.
    std::array<int, HoleCount + 1> count{};
    for (const QSpinBox* box : boxes_) {
        ++count[static_cast<std::size_t>(box->value())];
    }
    for (QSpinBox* box : boxes_) {
        const int index = box->value();
        box->setStyleSheet(index > 0 && count[static_cast<std::size_t>(index)] > 1
                               ? QStringLiteral("color: #b00020;")
                               : QString());
    }
}

QComboBox* RulesChoice(QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("rules"));
    choice->setAccessibleName(Tr("Recommendations"));
    choice->addItem(Tr("The guidance's own"));
    choice->addItem(Tr("The guidance's and the national ones"));
    return choice;
}

RuleSet::Name RulesChosen(const QComboBox& choice) {
    // Position 1 is the second item RulesChoice adds, so the two must change together; no
    // selection (-1) gives Guidance.
    return choice.currentIndex() == 1 ? RuleSet::Name::National : RuleSet::Name::Guidance;
}

} // namespace holecraft
