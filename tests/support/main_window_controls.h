// The main window's controls, found by the object names the game gives them: the form keeps its
// generated UI to itself, and tests drive it through its controls as a player does.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "game/paint_box.h"

namespace brolk::testing {

// The form's child of that name and type; fails the test when there is none.
template <class Control>
Control* controlNamed(const QWidget& form, const char* name) {
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}

struct MainWindowControls {
    MainWindowControls() = default;
    explicit MainWindowControls(const QWidget& form)
        : P2(controlNamed<QWidget>(form, "P2")),
          L1(controlNamed<QLabel>(form, "L1")),
          L2(controlNamed<QLabel>(form, "L2")),
          Label1(controlNamed<QLabel>(form, "Label1")),
          Label2(controlNamed<QLabel>(form, "Label2")),
          Label3(controlNamed<QLabel>(form, "Label3")),
          Image1(controlNamed<QLabel>(form, "Image1")),
          Image2(controlNamed<QLabel>(form, "Image2")),
          b_zurueck(controlNamed<QPushButton>(form, "b_zurueck")),
          b_stufe(controlNamed<QPushButton>(form, "b_stufe")),
          b_loesung(controlNamed<QPushButton>(form, "b_loesung")),
          b_liste(controlNamed<QPushButton>(form, "b_liste")),
          e_stufe(controlNamed<QLineEdit>(form, "e_stufe")),
          e_spieler(controlNamed<QLineEdit>(form, "e_spieler")),
          Me1(controlNamed<QPlainTextEdit>(form, "Me1")),
          ListBox1(controlNamed<QListWidget>(form, "ListBox1")),
          pb1(controlNamed<game::PaintBox>(form, "pb1")) {}

    QWidget* P2 = nullptr;
    QLabel* L1 = nullptr;
    QLabel* L2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* b_zurueck = nullptr;
    QPushButton* b_stufe = nullptr;
    QPushButton* b_loesung = nullptr;
    QPushButton* b_liste = nullptr;
    QLineEdit* e_stufe = nullptr;
    QLineEdit* e_spieler = nullptr;
    QPlainTextEdit* Me1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    game::PaintBox* pb1 = nullptr;
};

}  // namespace brolk::testing
