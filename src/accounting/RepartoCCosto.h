// The cost-centre split of one entry line, computed without a window: the proposal (earlier
// statements, a named distribution table, the account's table, its split per business unit, its
// own split), whether the operator must confirm it, the check of a row's cost centre, and the
// statements of its rows. FrmConfirmaCCosto shows and edits a split; a save builds that window
// only when the operator is to see it.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <optional>
#include <vector>

// One row of a split, in the texts the confirmation window's grid shows.
struct FilaReparto {
    QString Linea;
    QString CCosto;
    QString Descripcion;   // filled by the window or by the row check, not by the proposal
    QString Porcentaje;
    QString Importe;
};

class RepartoCCosto {
public:
    QString Cuenta;
    // The line amount as the window shows it; null until a proposal set it.
    QString TextoImporte;
    std::vector<FilaReparto> Filas;
    // Rows with a cost centre were proposed.
    bool HayCCostos = false;
    // The proposal replaced the rows (the window starts its grid again from them).
    bool Reemplazada = false;
    // The distribution table's list item ("CODIGO    - NOMBRE - CONCEPTO") when the rows came from one.
    QString ItemTabla;

    // Loads the split proposed for the line; true when rows were loaded, earlier statements were
    // used, or the account takes cost centres without rows.
    bool Cargar(const QString& Cuenta, vb::Currency Importe, QString& Dist, const QString& CCostoActual);
    // True when the operator must see the split: the account or its table asks for it, or the
    // rows do not add up to the line or fail their checks (whose refusal is shown).
    bool PideConfirmacion();
    // The rows' cost-centre checks, each refusal shown to the operator; false at the first one.
    bool ValidaFilas();
    // Sums the rows' percentages and amounts; true when the amounts make the line within 0.5.
    bool Validato(vb::Currency& Porc, vb::Currency& Importe) const;
    // The statements of the rows with a percentage and a cost centre, last row first, each
    // followed by CR LF; gSecuenciaCCosto counts them unless it is -1.
    QString SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                         const QString& TipoReg, const QString& Moneda, const QString& fecha,
                         const QString& Secuencia) const;

    // The line amount: TextoImporte read as an amount.
    vb::Currency ImporteLinea() const;
    // An amount or percentage in the grid's form.
    static QString Formato(vb::Currency valor);
    // The refusal of cost centre `valor` typed on row `fila` (from 0) of `filas`, empty when
    // accepted; Descripcion gets the description of a code that exists.
    static QString RechazoCCosto(const std::vector<FilaReparto>& filas, size_t fila, const QString& valor,
                                 std::optional<QString>& Descripcion);

    // The split tables (CC_DIST) of several accounts asked in one statement, each as the
    // account's own read finds it; TablaLeida gives one to the split of its line beforehand.
    static QStringList TablasDeCuentas(const QStringList& Cuentas);
    void TablaLeida(const QString& Cuenta_, const QString& Tabla);

private:
    void ReproponeDesde(const QString& CCostoActual, vb::Currency Importe);
    // The account's CC_DIST, read once per account.
    const QString& TablaDeCuenta();

    std::optional<QString> mTablaCuenta;
    QString mCuentaDeTabla;
};
