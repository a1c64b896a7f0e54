// The voucher query dialog "Consulta de Comprobantes": the modal picker of a stored or pending
// voucher of one type or query key ("RM/PENDIENTES", "NP/PENDIENTES", ...), narrowed by the
// caller's condition and by the two search boxes (part of the name or of the number). The list
// shows each voucher's state icon, sorts by any column and is read a page at a time as the
// operator scrolls. Accepting (the button, a double click, Enter) leaves the chosen voucher in
// NroComprobante and, by type, IdComplemento or Proveedor; cancelling touches none of them.
// The statements are in FrmConsComprobantes_Sentencias.cpp, the rows in _Filas.cpp.
#pragma once
#include "documents/ListaConsulta.h"
#include "platform/db/Ado.h"
#include "platform/vb/Variant.h"
#include <QDialog>
#include <QSet>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class QPushButton;
class QLineEdit;
namespace vb {
class VbError;
}

// One statement of the query, kept in parts so that each page writes it out again with the
// condition that continues after the last row read.
struct SentenciaCptes {
    struct Orden {
        QString columna;          // as written in ORDER BY
        bool descendente = false;
    };
    QString columnas;             // the select list
    QString origen;               // FROM: the source, its hints and joins
    QStringList condiciones;      // joined with AND
    QString agrupado;             // GROUP BY list, empty when none
    std::vector<Orden> orden;     // the case's order, made total by the source's unique key

    // The SELECT of at most `top` rows (0: all) after the row whose order columns hold `desde`
    // (none: from the first row).
    QString Texto(int top, const std::vector<vb::Variant>* desde = nullptr) const;
};

class FrmConsComprobantes : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsComprobantes(QWidget* parent = nullptr);
    ~FrmConsComprobantes() override;

    QString filtro;
    QString TC;
    QString NroComprobante;
    QString IdComplemento;
    QString Proveedor;

    // The query run: the key turned into its type and marks, the columns laid out, the first page
    // of the statement listed.
    void ConsultaCptes();
    // 1-based position in ImageList1 of the tag (Generico when none matches).
    int16_t ObtieneIndiceImagen(const QString& texto) const;
    // The column layout of the current TC.
    void Encolumnar();

    // The search boxes' placeholders: a box holding one (in any letter case) does not restrict.
    static constexpr const char* kCartelNombre = "Buscar por nombre...";
    static constexpr const char* kCartelNumero = "Buscar por Numero...";
    // Rows listed per page of the statement.
    static constexpr int kFilasPorPagina = 100;

    // ---- controls, reachable for the callers and tests ----
    LookupList& ListView1() { return mLista->Lista(); }
    const LookupList& ListView1() const { return mLista->Lista(); }
    ListaConsulta& Lista() { return *mLista; }
    const QStringList& ImageList1() const { return mLista->Etiquetas(); }
    QLineEdit* TxtNombre = nullptr;
    QLineEdit* TxtNumero = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // The statement of the current type, marks, condition and boxes (the key already converted).
    SentenciaCptes ArmaSentencia() const;
    // The statement of the last run.
    const SentenciaCptes& Sentencia() const { return mSentencia; }
    void CmdAceptar_Click();
    void CmdBuscar_Click() { ConsultaCptes(); }
    void ListView1_ColumnClick(int columna) { mLista->ColumnClick(columna); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the next page of the run's statement into `filas`; true when rows remain.
    bool LeePagina(std::vector<LookupList::Item>& filas);
    // One result row as a list item; false when the row is left out of the list.
    bool Fila(ado::Recordset& rs, LookupList::Item& item);
    QString Campo(ado::Recordset& rs, const char* campo) const;
    QString FechaCorta(ado::Recordset& rs) const;
    QString Busqueda() const;
    static int ManejaError(const vb::VbError& e);
    // The type or key, trimmed, is one of `tipos` (letter case ignored).
    static bool EsTipo(const QString& tipo, std::initializer_list<const char*> tipos);

    std::unique_ptr<ListaConsulta> mLista;
    QString mClave;             // the type or key the caller gave, kept for every run
    QString mTipo;              // the bare type the last run wrote into TC
    bool mPendientes = false;   // the key asked for pending vouchers
    bool mTransporte = false;   // the key asked for the transport trip's delivery notes
    bool mCargada = false;      // the first run happened when the window was shown
    SentenciaCptes mSentencia;  // the run's statement
    std::vector<vb::Variant> mUltima;   // order columns of the last row read
    QSet<QString> mCampos;      // the result's column names (lower case), read once per run
};
