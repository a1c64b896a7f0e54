// The provincial gross-income perceptions dialog as the totals window sees it: whether the
// operator accepted and the total of the perceptions entered. The per-province entry is built
// with the perceptions; until then the dialog closes as cancelled.
#pragma once
#include "platform/vb/Currency.h"
#include <QDialog>

class FrmCargaPercepciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmCargaPercepciones(QWidget* parent = nullptr);

    bool pAcepto = false;
    vb::Currency pTotalPercepciones;

protected:
    void showEvent(QShowEvent* event) override;
};
