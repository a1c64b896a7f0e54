// What the small data-entry dialogs' tests share: answering the next table lookup.
#pragma once
#include "lookup/Lib_FrmCons3.h"
#include "support/GtestOperator.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace dialogostest {

// The next list lookup: its rows' first cells in `listados`; the row holding `texto` chosen, or
// the list closed when it is empty.
inline void Elige(testenv::GtestOperator& op, const QString& texto, QStringList* listados = nullptr) {
    op.ExpectShowModalWith("Lib_FrmCons3", [texto, listados](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        int fila = 0;
        for (int i = 1; i <= d.ListView1().Count(); ++i) {
            if (listados) *listados << d.ListView1().Cell(i, 1).trimmed();
            for (int c = 1; c <= d.ListView1().ColumnCount(); ++c)
                if (!texto.isEmpty() && d.ListView1().Cell(i, c).trimmed() == texto) fila = i;
        }
        if (fila == 0) {
            EXPECT_TRUE(texto.isEmpty()) << texto.toStdString() << " not listed";
            d.CmdCancelar_Click();
        } else {
            d.ListView1().SetSelected(fila);
            d.CmdAceptar_Click();
        }
        return d.result();
    });
}

}  // namespace dialogostest
