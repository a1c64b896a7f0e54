// The article quick-creation window ("Articulos"): opened when a code typed or scanned on a
// voucher line does not exist, or from the menu to create several articles in a row. [F2] creates
// the article under the next free code with its master rows and its price row, or saves the
// changes to the article that the barcode or description already names, all in one transaction.
#pragma once
#include "ArticuloGrabacion.h"
#include "ServicioArticulos.h"
#include "platform/db/Ado.h"
#include "platform/ui/SecuenciaTab.h"
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QPushButton;
namespace ui {
class CheckBox;
class Label;
class PictureBox;
class TextBox;
}  // namespace ui

class FrmArtAlta : public QDialog {
    Q_OBJECT
public:
    explicit FrmArtAlta(QWidget* parent = nullptr);

    // ---- the callers' interface ----
    // Each caller sets DesdeConsulta, calls Form_Load, writes the code into TxtFields[8] and the
    // list into pIdLista, calls Mostrar, reads pAceptar and CodArtNuevo, and calls Form_Unload
    // before destroying the window.
    bool DesdeConsulta = false;   // opened from the menu item, not from the field validation
    QString pIdLista;             // price list of the article's price
    bool pAceptar = false;        // the last [F2] saved without error
    QString CodArtNuevo;          // the code (filled to 25) that the last [F2] created or saved

    // ---- controls ----
    std::vector<ui::TextBox*> TxtFields;   // by index, bound to article columns by DataField
    std::vector<ui::TextBox*> TxtDesc;     // 0 rubro, 1 brand, 2 unit, 3 family (hidden)
    std::vector<ui::Label*> lblDesc;       // 0 rubro, 1 brand, 2 unit, 3 family, 4 supplier's name
    std::vector<ui::CheckBox*> ChkFields;  // 0 "Exento de IVA", 1 "Producto para Balanza"
    QPushButton* CmdAlta = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdMaestro = nullptr;
    QPushButton* CmdPegar = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QPushButton* CmdGoogle = nullptr;
    QPushButton* CmdQuitar = nullptr;
    ui::Label* lblInexistente = nullptr;   // the red banner
    ui::Label* LblLista = nullptr;
    ui::Label* LblProceso = nullptr;
    ui::Label* lblPreciosIva = nullptr;
    ui::Label* lblMensaje = nullptr;       // the picture download's progress and result
    ui::CheckBox* ChkLimpiar = nullptr;
    ui::CheckBox* ChkControlPrecios = nullptr;
    ui::CheckBox* ChkOrdenDP = nullptr;
    ui::CheckBox* ChkBuscarImagen = nullptr;
    ui::CheckBox* ChkBaseMaestra = nullptr;
    ui::PictureBox* PicLogo = nullptr;
    ui::PictureBox* imglogo = nullptr;     // hidden: holds the article's picture and its path
    ui::SecuenciaTab Secuencia;

    // ---- the window ----
    void Form_Load();       // once per window; a second call does nothing
    void Form_Activate();   // restores the four option boxes of the user
    void Form_Unload();     // stores the form for the user and the keep-values choice
    bool Mostrar();         // shows the window modally; pAceptar
    void inicializa();
    void CmdAlta_Click();
    void CmdCancelar_Click();
    void CmdConsultar_Click();
    void CmdMaestro_Click();
    void CmdBuscar_Click();
    void CmdQuitar_Click();
    void CmdPegar_Click();
    void CmdGoogle_Click();

    // ---- the boxes ----
    // Runs the check of the box's data field; a check started inside another one is dropped.
    void CampoValida(ui::TextBox* Txt);
    void EnfocaProveedor();
    void TxtFields_GotFocus(int Index);
    // Enter checks the box and, when it passed, moves on (to the price from the description with
    // "Descripcion y precio").
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);

    // ---- an existing article ----
    // Fills the window from the article row of mRsArticulo.
    void AsignarDatos();
    // The descriptions of the codes in the code boxes, into lblDesc.
    void VerRelacion();

    // ---- the picture ----
    // Shows the picture file in the picture box and keeps it in imglogo.
    void AsignarFoto(const QString& Imagen);
    void Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino);
    void DescargarImagen();
    // The description the master article base gives for a barcode, with its rubro, brand and unit
    // codes written into their boxes; empty when none (pError and Mensaje say why).
    QString ObtenerDescMaestra(const QString& Codigo, bool& pError, QString& Mensaje);
    ServicioArticulos::Limites mLimitesServicio;   // the service's time and size limits

    // ---- the saves ----
    void AltaArticulos();
    void ActualizarDatos();
    // The code of a description in a master table ("v_ta_rubros", "V_TA_TipoArticulo",
    // "v_ta_unidad"), the row created under the next free code when it is missing. Empty, with a
    // message, when no row could be made; empty without one for any other table.
    QString ElCodigo(const QString& TablaMaestra, QString& DescripcionBuscada);
    // The next free automatic article code, filled to 25; empty, after the code-taken message,
    // when the search gave up.
    QString CodigoArticuloLibre();

    // Whether the widget is one of the entry boxes of TxtFields.
    bool EsCajaDeCampo(const QObject* caja) const;
    // The box bound to a data field (letter case ignored); null when none is.
    ui::TextBox* Caja(const QString& DataField) const;
    // What the window shows and the save's settings, read once; false after the class message.
    bool Instantanea(ArticuloGrabacion::ArticuloEnPantalla& a);

    // ---- state ----
    int mIndiceCampo = 0;
    bool mHayError = false;
    ado::Recordset mRsArticulo;
    ado::Recordset mRsTabla;
    bool mEsAlta = false;
    bool mEsModificacion = false;
    bool mGrabando = false;
    vb::Currency mTasaIvaDefecto;
    bool mRetail = false;
    bool mMaestroConIva = false;
    vb::Currency mPrecioAnt;
    vb::Currency mCostoAnt;
    QString mRutaImagenes;
    int mDigitosBalanza = 5;
    QString mClasePrecio;
    QString mIdLista;
    QStringList mSentencias;
    bool mValidando = false;             // a box check is running
    std::vector<bool> mValidarAlSalir;   // by box: checked when the focus leaves it

protected:
    void reject() override;

private:
    // The settings' list of the price row: empty under the purchases program.
    QString ListaDePrecios() const;
    // The picture step after a committed save, for the article `A`, and the replication request.
    void GuardaImagen(const QString& A, bool replicar);
    // Runs the save's statements in one transaction; false after its message (`duplicado`: the
    // text for a duplicate key).
    bool Transaccion(const QString& duplicado);
    // The next code of a master table's key, over the prefixes in their order; empty when full.
    QString SiguienteCodigoMaestro(const QString& Tabla, const QString& Clave);
    void GuardaOpcion(const QString& nombre);
    // The price row's list filled to 4 and its name, with pIdLista and mIdLista set; false when
    // the save writes no price row.
    bool ListaDelPrecio(QString& L, QString& Nombre);
    // The save's error trap: the box reached last, answers 4 and 5 passed on.
    int RespuestaError(const vb::VbError& e, bool guardado);
    // Whether an article answers to `Codigo` at the counter (it then holds its code), with its
    // description when asked.
    bool ArticuloQueResponde(QString& Codigo, QString* Descripcion = nullptr);

    void ConectaCajas();
    // The barcode's check: an existing article is loaded, a new one starts.
    void ValidaCodigoBarra(ui::TextBox* Txt);
    // The load of the article of mRsArticulo, with the descriptions into their boxes.
    void CargaArticulo();
    void ConsultarCampo();
    // The price from cost and utility, or the utility from the price, into its box.
    void RecalculaPrecio(const QString& CampoModificado, bool DesdeUtilidad);
    // The article's thumbnail or picture file, or nothing shown.
    void MuestraImagenDeArticulo(const QString& codigo, const QString& rutaGuardada);
    // The temporary picture file of the name in the pictures folder (made when missing).
    QString ArchivoTemporal(const QString& nombre) const;
    // The picture box shows nothing and imglogo holds no picture.
    void VaciaImagen();

    bool mCargado = false;
    int mIndiceError = 0;     // the box the save reached last, for its error trap
};
