// Moving a stored voucher to a new key: its header, article and task lines, observations, stock,
// applications and accounting entry copied under the new point of sale, number, letter and type
// and removed under the old key, in one batch and one transaction on the main connection. A
// service without a window: the renumbering window fills its inputs from its boxes, the voucher
// window calls it with none. Also the window's numbering and account routines.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace renumera {

// The type groups of a move. The sales group holds every type kept in the V_ voucher tables.
extern const QStringList kTiposVentas;
extern const QStringList kTiposCompras;

// The column list of a table as the copies name it, read from a one-row query: every field but
// "Id", in field order.
struct ListaColumnas {
    QStringList nombres;
    bool Vacia() const { return nombres.isEmpty(); }
    // "[a] ,[b] ": the names bracketed, as the INSERT's column list.
    QString Texto() const;
    // The same list with whole bracketed names replaced (case ignored) by values: the SELECT list.
    QString Editada(std::initializer_list<std::pair<const char*, QString>> valores) const;
};

// Reads the column list of a table from a one-row query (its fields also come with no row).
ListaColumnas LeeColumnas(const QString& consulta);

// Everything the batch of one move is built from; the keys as stored, the types trimmed.
struct Plan {
    QString TC, Suc, Nro, Letra;
    QString Nvo_Suc, Nvo_Nro, Nvo_Letra;
    QString Destino;                 // destination type
    QString Condicion;               // the date condition, or empty
    bool EsCpte = false;             // a voucher type (its rows in the voucher tables)
    bool Compras = false;            // the purchase tables
    bool SoloAsiento = false;        // a voucher type whose header is missing: only stock, applications, entry
    int32_t NroAsiento = 0;          // the entry number of the copies
    int MaxSecuencia = 0;            // the highest entry line of the origin (0: none)
    ListaColumnas Asiento, Cabecera, Insumos, Tareas, Observaciones, Stock;
    QString Origen() const { return Suc + Nro + Letra; }
    QString Nuevo() const { return Nvo_Suc + Nvo_Nro + Nvo_Letra; }
};

// The tables of a group: header, article lines, task lines, observations.
struct Tablas {
    QString cabecera, insumos, tareas, observaciones;
};
Tablas TablasDe(bool compras);

// The batch of a move: " BEGIN TRANSACTION ", the copies under the new key and the deletes under
// the old one; it does not end its transaction.
QString Lote(const Plan& p);

}  // namespace renumera

class RenumeraCpte {
public:
    // What the renumbering window reads from its boxes; the voucher window leaves them empty.
    struct Entradas {
        QString TC_D;        // destination type box
        QString TC;          // origin type box
        QString FhDesde;     // date range boxes, as typed
        QString FhHasta;
        bool EnRango = false;   // a range run is under way: the checks stop without a word
        std::function<void(const QString&)> Mensaje;   // the progress label
        std::function<void()> Repinta;                 // lets the label repaint
    };

    RenumeraCpte() = default;
    explicit RenumeraCpte(Entradas e) : entradas(std::move(e)) {}
    Entradas entradas;
    // True once the checks of a move begin, false when its batch reported errors.
    bool SinError = false;

    // Moves the stored voucher to the new key under the destination type (the TC_D box, else
    // the TC box, else TC); with SoloDevolverSentencia the batch comes back in SentenciaSQL,
    // opening a transaction it does not end, and nothing runs.
    void GeneraFacturaEnBaseAOtra(const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                                  const QString& Nvo_Suc, const QString& Nvo_Nro, const QString& Nvo_Letra,
                                  bool SoloDevolverSentencia, QString& SentenciaSQL);
    // Moves one voucher to a new point of sale and number with the same letter.
    void ControlaNumeroOC(const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                          const QString& Nvo_Suc, const QString& Nvo_Nro, const QString& Nvo_Letra);

    // ---- numbering and account routines ----
    QString ObtieneEQCpteCont(const QString& TC) const;
    QString ObtieneTipoRegCont(const QString& TC) const;
    void ObtieneCuentaIVACF(int CondIVA, QString& CuentaIVA, QString& CuentaIVAREC) const;
    void ObtieneCuentaIVADF(int CondIVA, QString& CuentaIVA, QString& CuentaIVAREC) const;
    // The next entry number of the month, period and register type (the highest stored plus one;
    // nothing is reserved).
    int32_t UltimoNumeroAsiento(const QVariant& Mes, const QVariant& Periodo, const QString& Tipo_Reg) const;
    // Records Nro as the last number of the letter of TC when Suc is the letter's default point
    // of sale; with GenerarSQL the UPDATE comes back in SQLCpte and nothing is written.
    void GrabaUltimoCpte(const QString& TC, const QString& Sistema, const QString& Suc, const QString& Nro,
                         const QString& Letra, bool GenerarSQL, QString& SQLCpte) const;
    // Whether the value equals one of the list (texts without regard to case, numbers by value).
    static bool nIn(const QVariant& Valor, const QVariantList& Valores);
    static bool nIn(const QVariant& Valor, std::initializer_list<QVariant> Valores) {
        return nIn(Valor, QVariantList(Valores));
    }

private:
    struct Movimiento;
    void Mueve(Movimiento& m);
    // A check that stops the move: its message, quietly during a range run.
    void Detiene(const QString& mensaje, const QString& titulo = QStringLiteral("Aviso al operador!!!")) const;
    void Informa(const QString& texto) const;
};
