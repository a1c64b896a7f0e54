// A piece of timber is priced per metre; the printf format {{sp|ec}} "%5.2f" stays.
// 1.9999 where rounding its shortest form would give 2.
// 10.5 %, 27 % and exempt.
int ancho = 5;   // 5: "COMn"
const char* sql = "SELECT * FROM T WHERE Nombre = '' AND Codigo <> ''";
const char* texto = "// 3. not a comment TODO {{Pa|rt}} 4 {{sp|ec}}";
QString Blanco(QString t) { return t.replace("'", " ").remove('\''); }
/* The specified rows, the special case, the SALDOS_TODOS view. */
int x = 1'000'000;   // 'quoted' words
const char* raw = R"x(// TODO inside a raw string ")x";
char c = '"';   // the quote
