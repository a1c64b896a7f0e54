// The data-access object every window reads and writes the database through: one connection and
// the parameters it was opened with, the reads and writes with their error traps, the rewrite for
// confidential views, catalogue tests, the settings reader and the data-object error routine.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// The fields of the connection dialog as the data-access object fills and reads them back.
struct frmAccesoCampos {
    QString TxtDbName;
    QString TxtServidor;
    QString TxtUserId;
    QString TxtUserPassword;   // for the time of the dialog: wiped once taken into the connection
    int CboPlataformaDB = 0;   // 0 = "SQL Server", 1 = "ORACLE"
    bool Aceptar = false;      // set by the dialog when the operator accepts
};

class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // ---- public state ----
    bool gOpenFlag = false;            // the connection is taken to be open
    ado::Connection gCnn;
    ado::RecordsetPtr glrcs;
    vb::Variant gCursorLocation;
    QString gProveedor;
    QString gDsn;
    QString gServidor;
    QString gDbName;
    QString gUsuario;
    bool gEsAdmin = false;             // administrators see the confidential tables themselves
    // The login's password is gCnn.Password(): held masked, never as a text here.
    QString gConnString;
    QString gExtended;
    QString gLogErr;
    bool ParametrosSQL = false;
    int16_t gVQTimeOut = 0;

    static QString pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }
    static QString pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    static QString pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }

    // ---- connections ----
    void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = ado::adUseClient,
                         const QString& ConnString = QString(), bool ValidaAdmin = true, bool MuestraError = true);
    bool ReintentaConectar();

    // The connection dialog registers how it is built: the form it returns edits `campos` and
    // sets Aceptar. Without one the dialog step shows nothing the operator can accept.
    using FabricaAcceso = std::function<std::unique_ptr<QWidget>(frmAccesoCampos& campos)>;
    static void SetFabricaAcceso(FabricaAcceso fabrica);

    // ---- reading rows ----
    void AbrirRecordset(QString& SentenciaSQL, ado::Recordset& LRCS, ado::Connection* Conexionactiva = nullptr,
                        int CursorType = ado::adOpenForwardOnly, int LockType = ado::adLockReadOnly,
                        long Options = -1, bool ConvOracle = true);
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = "Codigo",
                         ado::Recordset* LRCS = nullptr, int Tipodato = ado::adBSTR,
                         const QString& Condicion = QString(), bool SoloLectura = false);
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = "Codigo",
                       ado::Recordset* LRCS = nullptr, int Tipodato = ado::adBSTR,
                       const QString& Condicion = QString(), bool SoloLectura = true);
    QString DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                       const QString& Campo = "Codigo", int Tipodato = ado::adBSTR,
                       const QString& Condicion = QString(), bool UsaTrim = true, bool IgnoraError = false);
    // A user's row of TA_USUARIOS (trimmed name) with the columns named, read-only in `rs`, as
    // ExisteEnTabla opens it (true when there is one), and one column of it as DatosTabla reads it:
    // on a server only the administrators may read every column (the password hash).
    bool FilaUsuario(const QString& Usuario, const QString& Columnas, ado::Recordset& rs);
    QString DatoUsuario(const QString& Usuario, const QString& Columna, bool IgnoraError = false);
    vb::Variant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, std::optional<int> Tipo = std::nullopt,
                            std::optional<QString> Condicion = std::nullopt);
    vb::Variant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, std::optional<int> Tipo = std::nullopt,
                            std::optional<QString> Condicion = std::nullopt);
    void CierraRecordset(ado::Recordset& LRCSTEMP);
    // Makes ready on the main connection what a statement's first run needs, running nothing
    // (ado::Connection::Prepare), rewritten as AbrirRecordset rewrites it. Reports nothing: a
    // statement that cannot be made ready is made when it runs. True when it was.
    bool PrepareStatement(const QString& SentenciaSQL);
    void QConsulta(const QString& TB, double Rsp, const QString& Cl1, const QString& Cl2,
                   const QString& CmpDisplay = "Codigo", const vb::Variant& SQLWHERE = vb::Variant()) {}
    void QGridConsulta(const QString& Sentencia, const QString& CampoDevuelto1, const QString& gCnnString,
                       const vb::Variant& CampoDevuelto2 = vb::Variant(),
                       const vb::Variant& CampoDevuelto3 = vb::Variant()) {}

    static bool adodate(int Qtype);
    static bool ADOText(int Qtype);
    static bool ADONumeric(int Qtype);
    static bool ADOCurrency(int Qtype);
    static bool ADOBoolean(int Qtype);
    static QString ADOComilla(int Qtype);

    // ---- running statements ----
    void EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected = nullptr,
                            ado::RecordsetPtr* LRCS = nullptr);

    // ---- rewriting ----
    QString SS_TSinonimos(const QString& sql) const;
    // Inside a ReadsOnce of the main connection: sends these reads, worded as AbrirRecordset
    // words them, in one exchange where the engine takes them so; each AbrirRecordset of them
    // that follows finds its answer read.
    void LeeJuntas(const QStringList& consultas);
    QString ORACLE_Dicc(const QString& Valor) const;

    // ---- catalogue and schema upkeep ----
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    // The declared width of a text column (char, varchar and their national forms) in characters;
    // 0 when the table or the column is missing or the column has no width (numbers, dates, max).
    int LargoCampoDB(const QString& Tabla, const QString& Campo);
    // ALTER TABLE … ADD with an optional named default (Empty: none).
    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const vb::Variant& ValorDefault = vb::Variant());
    // Adds the column when the table exists and lacks it and Agregar is true. Always true.
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                    bool PermiteNulos, const vb::Variant& ValorDefault = vb::Variant());

    // ---- literals and names ----
    // A value as SQL text: "@" a number with "." and at most four decimals (Null: 0), "'" a text
    // or date between apostrophes with its apostrophes doubled (Null: NULL), anything else the
    // value's text as it is.
    QString SQLValue(const vb::Variant& Valor, const QString& Tipo) const;
    // The highest value of a column read as a leading number; Empty when no row comes back.
    vb::Variant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo,
                                  const QString& Condicion);
    QString stSTF(QString& rsName, int16_t rnPart) const;
    QString AddBrackets(const QString& rObjName) const;
    QString StripConnect(const QString& rsTblName) const;
    QString StripBrackets(const QString& rsObjName) const;
    QString StripOwner(QString& rsTblName) const;
    QString StripFileName(const QString& rsFileName) const;

    // ---- settings ----
    QString Cfg(const QString& Campo, QString& ValorAux);

    // The settings cache of this connection. A settings table is read whole in one statement
    // the first time one of its keys is asked, and kept while gCnn.ChangeCount(table) stays the
    // same: anything this program writes through the connection that may reach the table (a
    // setting saved, a change the layer cannot place) reads it again at the next key. What
    // another station changes is seen after RefrescaConfiguracion, which the save calls as it
    // starts (so each save sees every setting saved before it, here or at another station), or
    // after the connection is opened again. The refresh reads one row: the table's change
    // counter in TA_CAMBIOS_CONFIGURACION, which the table's triggers move on every change of it
    // from any station; the table is read again only when its counter moved (read before the
    // table, so a change made meanwhile is read at the next refresh). A database without that
    // counter for the table (the statistics database) has the table read again instead.
    struct FilaConfiguracion {
        QString Clave;
        QString Valor;      // Null read as the empty text
        QString ValorAux;
    };
    struct TablaConfiguracion {
        std::vector<FilaConfiguracion> Filas;   // in the order the table gave them
        // The first row of a key, compared as the table's CLAVE compares (letter case and
        // trailing blanks ignored; the asked key is trimmed); null when it has none.
        const FilaConfiguracion* Busca(const QString& Clave) const;

        QHash<QString, size_t> indice;   // compared key -> its first row
        long long cambios = -1;          // gCnn.ChangeCount(table) when read; -1 when never current
        long long contador = -1;         // its change counter read before it; -1 when none
        bool porConfirmar = false;       // its counter read again at the next key (RefrescaConfiguracion)
    };
    // The table's rows, read when the cache has none current; null when the read failed and
    // `respuesta` (asked for each error) did not say Ignore.
    const TablaConfiguracion* LeeConfiguracion(const QString& Tabla,
                                               const std::function<int(const vb::VbError&)>& respuesta);
    // The next key of each table checks its change counter and reads the table again when it
    // moved (or the table has none); rows found as they were keep their table and index.
    void RefrescaConfiguracion();

    // ---- error routine and log ----
    int TratamientoErrores(const vb::VbError& CodErr, std::optional<int> Botones = std::nullopt,
                           std::optional<QString> Rutina = std::nullopt);
    QString ArchivoErrores() const { return gLogErr; }
    // A save that did not store its voucher, noted in the error log with the time, the voucher's
    // type and number and the error; no box.
    void AnotaGrabacionFallida(const QString& comprobante, long nativo, const QString& descripcion);
    void SetArchivoErrores(const vb::Variant& vNewValue);

    // ---- the lost server ----
    // Whether an error comes of the main connection found lost (the server gone): the loss
    // itself, or what the closed connection answers after it.
    bool ErrorDeConexionPerdida(const vb::VbError& error) const;
    // Tells the operator, once per loss, that the connection with the server was lost, naming
    // the server (with `detalle` as a last line), and offers to retry: Retry opens the main
    // connection again with the text it was opened with, and asks again while the server does
    // not answer. True when the connection is open again; false when the operator gave up or
    // was told of this loss already (nothing shown then). A loss the operator gave up on is tried
    // again at the operator's next action (ui::AccionesOperador): connected without a word when
    // the server answers, told again otherwise.
    bool AvisaConexionPerdida(const QString& detalle = QString());
    // Whether the operator was told of the loss the main connection is in now.
    bool PerdidaAvisada() const { return gCnn.Lost() && mPerdidaAvisada == gCnn.Opens(); }
    // Opens the main connection again, without a word, with the text and command timeout it had
    // (ReintentaConectar's open); true when it is open.
    bool VuelveAConectar();
    // The next loss found is told again, also the one still standing (an operator's new action).
    void OlvidaAvisoPerdida() { mPerdidaAvisada = -1; }
    // A trap's answer to an error of a lost connection: Retry once connected again through the
    // box of the loss, Abort otherwise (at once while a caller tells of the loss itself).
    int RespuestaConexionPerdida();
    // While one lives, the data layer's boxes show nothing for a lost connection: its owner tells
    // the operator itself, knowing what was lost with it (the save).
    class AvisoPropioDePerdida {
    public:
        explicit AvisoPropioDePerdida(DB_Dll& db) : db_(db) { ++db_.mAvisoPropio; }
        ~AvisoPropioDePerdida() { --db_.mAvisoPropio; }
        AvisoPropioDePerdida(const AvisoPropioDePerdida&) = delete;
        AvisoPropioDePerdida& operator=(const AvisoPropioDePerdida&) = delete;

    private:
        DB_Dll& db_;
    };

    // Test seam for the confidentiality setting read at open.
    bool Confidencialidad() const { return mConfidencialidad; }
    void SetConfidencialidad(bool on) { mConfidencialidad = on; }

private:
    QString ArmaConexion() const;
    bool PasoDialogoAcceso();
    QString DescartaSentenciaOracle(QString& sentencia) const;
    void EjecutaScriptOracle(QString& script, long& afectados);
    bool ExisteEnTablaComun(bool conReescritura, const QString& sql, ado::Recordset* LRCS, bool SoloLectura);
    vb::Variant BuscaExtremo(const QString& sql, const QString& columna, std::optional<int> Tipo);
    QString DatoDe(QString sql, const QString& CampoDevuelto, bool IgnoraError);
    static QString SentenciaUsuario(const QString& Usuario, const QString& Columnas);
    // A settings table's change counter (TA_CAMBIOS_CONFIGURACION); -1 when the database keeps
    // none for it or it could not be read.
    long long ContadorConfiguracion(const QString& nombre);

    bool mConfidencialidad = false;
    long long mPerdidaAvisada = -1;   // the connection's Opens() when its loss was told
    long long mAccionAvisada = -1;    // ui::AccionesOperador() when it was told
    int mAvisoPropio = 0;             // AvisoPropioDePerdida scopes alive
    std::map<QString, TablaConfiguracion> mConfiguracion;   // by upper-case table name
};

// Quotes a connection-text value in double quotes when it holds ";", "=" or a double quote (or
// starts with an apostrophe or has blanks around it), doubling the double quotes inside, so the
// value reads back intact.
QString ValorConexion(const QString& value);
