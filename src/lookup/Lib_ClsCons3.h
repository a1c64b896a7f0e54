// The lookup class: every window lets the operator pick a row of a table, a view or a query
// through it. It composes the query (from a saved mask, the table's own columns or the caller's
// text), shows the list dialog modally and hands the choice back. One shared instance: gConsulta().
#pragma once
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/vb/Collection.h"
#include "platform/vb/Variant.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class Lib_FrmCons3;

class Lib_ClsCons3 {
public:
    // Reads the lookup settings once ("MostrarStockenConsultas", "Stk_Nivel1".."4", "UsaConsultaLike").
    Lib_ClsCons3();
    ~Lib_ClsCons3();
    Lib_ClsCons3(const Lib_ClsCons3&) = delete;
    Lib_ClsCons3& operator=(const Lib_ClsCons3&) = delete;

    // ---- public variables ----
    vb::Variant StkNivel1;
    vb::Variant StkNivel2;
    vb::Variant StkNivel3;
    vb::Variant StkNivel4;
    QString MuestraStock;
    vb::CollectionPtr CmpsDevueltos;   // input: further columns wanted back
    vb::CollectionPtr Valores;         // output: their values (nullptr: no collection)
    vb::CollectionPtr Cantidades;      // output: the dialog's quantities
    bool Checks = false;               // input: tick mode
    vb::Variant ValorDevuelto;         // output: the chosen value, empty when none
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;             // input: the column whose value comes back

    // ---- operations ----
    QString CheckOpciones(const QString& Titulo, const vb::CollectionPtr& CmpsDevueltos, QVariantList& Opc);
    QString MenuOpciones(const QString& Titulo, QVariantList& Opc);
    void ConsultaSearch(QString sql, vb::CollectionPtr& CmpsDevueltos, const QString& Clave, QString& CampoBusqueda,
                        QString& Where, const QString& SentenciaOpcional = QString(), bool TreeView = false,
                        const QString& ValoresDefault = QString());
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador = QString());

    // ---- query composition (no window) ----
    // The column names of a table or view, read through its one-row query; nullopt when it fails.
    using LectorColumnas = std::function<std::optional<QStringList>(const QString& consulta)>;
    // Composes the query ConsultaSearch shows. `topConsArt` is the setting's text. Rewrites Where
    // and CampoBusqueda as the caller sees them. False (after telling the operator) when the
    // mask names a single column and no search column was given: no dialog is shown then.
    bool ArmaConsulta(const QString& sql, QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional,
                      const QString& topConsArt, const LectorColumnas& columnas, QString& compuesta);
    // TOP n of a "TopConsArt" text: its leading number, 1000 when that is 0.
    static QString LimiteFilas(const QString& topConsArt);
    // The dialog sorts the rows itself when the composed text has no ORDER BY.
    static bool OrdenaElDialogo(const QString& compuesta);
    // The last mask record read (kept between calls).
    const RegMascaraConsulta& MascaraLeida() const { return mMascara; }
    bool UsaConsultaLike() const { return mUsaConsultaLike; }
    void SetUsaConsultaLike(bool on) { mUsaConsultaLike = on; }

    // Test seam: runs on the loaded dialog right before it is shown.
    std::function<void(Lib_FrmCons3&)> AntesDeMostrar;

private:
    bool ComponeDesdeMascara(const QString& sql, QString& CampoBusqueda, const QString& Where, const QString& n,
                             QString& compuesta, bool& hallada);
    void ComponeDesdeColumnas(const QString& sql, QString& CampoBusqueda, const QString& Where,
                              const QString& SentenciaOpcional, const QString& n, const LectorColumnas& columnas,
                              QString& compuesta);
    // The tree dialog's place: shows the code hierarchy and reads the choice back.
    void ConsultaArbol(const QString& compuesta, const vb::CollectionPtr& CmpsDevueltos, const QString& Clave,
                       const QString& CampoBusqueda, const QString& ValoresDefault);
    // Shared set-up of the option lists and the text-file lookup.
    void PreparaDialogoOpciones(Lib_FrmCons3& dlg, const QString& Titulo, bool checks);
    static int AnchoVentanaOpciones(int caracteres);

    RegMascaraConsulta mMascara;
    bool mUsaConsultaLike = false;
};

// The one lookup instance of the run, created on first use.
Lib_ClsCons3& gConsulta();
