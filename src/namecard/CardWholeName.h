// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>

class Database;
class QLabel;
class QLineEdit;
class Speaker;
class WholeNameChecker;
class WholeNamePanel;

// The name card's whole name: the family name the parent types (kept in the store's settings, first
// taken from the worksheet's last name), the findings for the card's name with it, and the lines
// "Nicknames: ..." and "Short for: ..." from the nickname list.
class CardWholeName : public QWidget {
    Q_OBJECT
public:
    CardWholeName(Database& db, Speaker* speaker, QWidget* parent = nullptr);
    ~CardWholeName() override;

    void setName(const QString& name, const QString& sex);
    QString familyName() const;
    // Keeps what the box holds in the store, when it changed.
    void saveFamilyName();
    // Puts the block's controls into the window's tab order between before and after.
    void placeInTabOrder(QWidget* before, QWidget* after);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void familyEdited(const QString& text);
    void showWholeName(bool soon);

    Database& m_db;
    std::unique_ptr<WholeNameChecker> m_checker;
    QString m_name;
    QString m_sex;
    QString m_stored; // the family name as the store holds it
    bool m_storedSet = false;
    bool m_typed = false; // the parent changed the box since it was filled

    QLineEdit* txtFamilyName;
    QLabel* lblFamilyNameNote;
    WholeNamePanel* pnlWholeName;
    QLabel* lblCardNicknames;
    QLabel* lblCardShortFor;
};
