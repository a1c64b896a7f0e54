// Tax identity numbers (CUIT and CUIL): which document-type descriptions name them, the
// modulus-11 check of a number, and the checks against the document types of the database.
#pragma once
#include <QString>

namespace ModGlobal {

// True when the description, trimmed and in any case, is "CUIT.", "CUIT", "C.U.I.T." or "C.U.I.T".
bool IsCuitDescription(const QString& descripcion);
// The same for "CUIL.", "CUIL", "C.U.I.L." and "C.U.I.L".
bool IsCuilDescription(const QString& descripcion);

// The check applied to numbers of CUIT and CUIL types: "-", "/", "." and blanks removed, the
// digits weighted 5,4,3,2,7,6,5,4,3,2,1 (digits after the eleventh weigh 0, other characters are
// skipped), the sum a multiple of 11, and the cleaned text 11 to 13 characters long.
bool CuitCheckPasses(const QString& Numero);
// The digits 0 to 9 of a document number, in order; every other character dropped.
QString DigitosDe(const QString& Numero);

// The trimmed code of the first document type of TA_TIPODOCUMENTO whose description names a
// CUIT (CUIL types do not count), or the empty text. Database errors reach the caller.
QString ObtieneCodigoCuit();
// True when the description of document type `TipoDoc` names a CUIT or a CUIL type.
bool EsCuit(const QString& TipoDoc);
// True when `Numero` is acceptable for `TipoDoc`: numbers of other types always are; CUIT and
// CUIL numbers must pass CuitCheckPasses.
bool ValidaCuit(const QString& Numero, const QString& TipoDoc);

}  // namespace ModGlobal
