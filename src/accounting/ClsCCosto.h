// Cost centres of an accounting entry: the lines of a save's entry statements booked on accounts
// split over cost centres, each line's split (a confirmation window only when the operator must
// see it), and the statements of MV_ASIENTOSCCOSTO that carry the split (one row shape for every
// builder, a process-wide row counter). Nothing here runs a statement: the caller sends the text in its own transaction.
#pragma once
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QWidget;

// Rows written in the current run: 0 when they are counted, -1 when not; 0 between runs.
extern int16_t gSecuenciaCCosto;

namespace ccosto {

// The one INSERT of a MV_ASIENTOSCCOSTO row. Text values go between apostrophes with their own
// apostrophes doubled; the entry number, month and sequence go bare; the percentage and amount
// through SQLValue "@" (point as decimal separator, Null as 0). The cost centre is written in its
// code's stored form ("   1"), whatever form the caller hands.
QString FilaCCosto(const QString& Periodo, const QString& NroAsiento, const QString& DebeHaber, const QString& TipoReg,
                   const QString& Moneda, const QString& Fecha, const QString& Mes, const QString& Cuenta,
                   const QString& Secuencia, const QString& CCosto, const vb::Variant& Porcentaje,
                   const vb::Variant& Importe);
// The month (1 to 12, no leading zero) of a date text in the regional form; error 13 when it is no date.
QString MesDeFecha(const QString& Fecha);

// Position (from 1) of `Nombre` in a list cut at `Separador`, items trimmed, case ignored; the
// last item is never compared and stands for a name no earlier item matched; 0 for an empty list.
int PosicionCampo(const QString& Lista, const QString& Nombre, const QString& Separador);
// Item `n` (from 1) of a SQL value list, cut only at commas outside quoted texts (a doubled
// apostrophe inside a text stays in it), trimmed; empty when the list has fewer items.
QString ElementoValores(const QString& Valores, int n);

// A list cut once, for asking the position of several names in it (as PosicionCampo answers).
class ListaCampos {
public:
    ListaCampos(const QString& Lista, const QString& Separador);
    int Posicion(QStringView Nombre) const;

private:
    QString lista_;
    std::vector<QStringView> items_;   // the compared items, trimmed, views into lista_
    int sinCoincidir_ = 0;             // the answer for a name no item matches
};

// A SQL value list cut once, as far as the items asked, for several items of it (as
// ElementoValores answers).
class ListaValores {
public:
    explicit ListaValores(const QString& Valores) : valores_(Valores) {}
    QString Elemento(int n) const;

private:
    QString valores_;
    mutable QStringList items_;      // the items cut so far
    mutable qsizetype siguiente_ = 0;   // where the next item starts; past the end when all are cut
};

}  // namespace ccosto

// One entry line to split, or one stored share of a line.
struct LineaCCosto {
    QString Cuenta;
    QString CCosto;          // four characters; filled only from stored shares
    float Porcentaje = 0;    // filled only from stored shares
    vb::Currency Importe;
    QString Periodo;
    QString NroAsiento;
    QString DebeHaber;
    QString TipoReg;
    QString Moneda;
    QString Fecha;
    QString TC;
    QString Sucursal;
    QString Numero;
    QString Letra;
    QString Secuencia;
};

class ClsCCosto {
public:
    ClsCCosto();

    bool Cancelar = false;   // part of the interface; nothing reads it

    // Lists the lines of the statement list's MV_ASIENTOS inserts booked on split accounts; true
    // when there is one.
    bool HayCuentasCC(const QStringList& ListaDeSentencias);
    // The rows of every listed line, from its split; a confirmation window is built and shown for
    // a line only when its split asks for confirmation. Empty when no line gave rows; exactly "CANCELADO"
    // when the operator cancelled a window. NumerarSecuencia counts the rows in gSecuenciaCCosto.
    QString SCriptCCosto(bool NumerarSecuencia, QString CCostoActual);
    // The rows of the listed lines that carry a cost centre and a percentage, last line first.
    QString SCriptCCosto2();
    // sTmp with "@@@@9999" replaced by Asiento and "@@@@8888" by gSecuenciaCCosto; also answered.
    QString ActualizaHayCuentasCC2(QString& sTmp, const QString& Asiento);
    // One line given as nine items each followed by "|" (account, amount, side, currency, date,
    // type, branch, number, letter); the items read are removed from LineaVariables. Lists the
    // line when its account is split. Frm is part of the interface; nothing reads it.
    bool HayCuentasCC2(QString& LineaVariables, QWidget* Frm, QString CCostoActual);
    // The stored shares of a line, listed, and their copying statements (sequence "@@@@8888").
    QString LeeCCosto(const QString& Periodo, const QString& Mes, const QString& Asiento, const QString& Cuenta,
                      const QString& Secuencia, const QString& TipoReg, const QString& TC, const QString& Suc,
                      const QString& Nro, const QString& Letra, const QString& NewNroAsiento,
                      const QString& NewPeriodo, bool BuscaSinSecuencia);

    // Listed lines, position 0 unused.
    const std::vector<LineaCCosto>& Lineas() const { return mLineas; }

private:
    static bool CuentaDistribuida(const QString& Cuenta, bool sinTop);
    // Those of the accounts that CuentaDistribuida would answer true for, read in one statement.
    static QSet<QString> CuentasDistribuidas(const QStringList& Cuentas);
    void Vacia();

    std::vector<LineaCCosto> mLineas;
};
