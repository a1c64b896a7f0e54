// Keys typed into a lot dialog where the operator's keys go: into the cell editor while it is
// open, else into the grid. Tokens: "{Enter}", "{Esc}", "{F2}", "{Up}", "{Down}" or characters.
#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "stock/FrmGrillaLotes.h"
#include <QTest>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lotestest {

inline void Teclea(FrmGrillaLotes* f, const QStringList& teclas) {
    const auto destino = [f]() -> QWidget* {
        return f->TxtEdit->isVisible() ? static_cast<QWidget*>(f->TxtEdit) : f->VistaGrid1;
    };
    for (const QString& t : teclas) {
        if (t == "{Enter}") QTest::keyClick(destino(), Qt::Key_Return);
        else if (t == "{Esc}") QTest::keyClick(destino(), Qt::Key_Escape);
        else if (t == "{F2}") QTest::keyClick(destino(), Qt::Key_F2);
        else if (t == "{Up}") QTest::keyClick(destino(), Qt::Key_Up);
        else if (t == "{Down}") QTest::keyClick(destino(), Qt::Key_Down);
        else for (QChar c : t) QTest::keyClicks(destino(), QString(c));
    }
}

// The tokens of a text separated by blanks.
inline QStringList Teclas(const QString& s) { return s.isEmpty() ? QStringList() : s.split(' '); }

}  // namespace lotestest
