// The formula evaluator of the quantity and amount cells: arithmetic on formula texts
// (Calcular) and a small formula language of variables, built-in and user functions (Formula).
// Results are texts in the regional notation; failures come back as texts starting "Error: ".
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class cFormulas {
public:
    cFormulas();
    ~cFormulas();
    cFormulas(const cFormulas&) = delete;
    cFormulas& operator=(const cFormulas&) = delete;

    QString MTrim(const QString& sVar, const QString& NoEval) const;
    QString AsignarVariables(const QString& v, const QString& NoEval);
    int MultInStr(const QString& String1, const QString& String2, QString& sSimb, int Start = 1) const;
    int IsVariable(const QString& sName) const;
    int IsFunction(const QString& sName) const;
    QString FunctionVal(const QString& sName);
    QString VariableVal(const QString& sName) const;
    void NewFunction(const QString& sName, const QString& sParams, const QString& sFormula);
    void NewVariable(const QString& sName, const QString& sValue);
    QString ParseFormula(const QString& sF);
    QString Calcular(const QString& sFormula);
    int RInStr(const QString& v1, const QString& v2) const;
    int RInStr(int v1, const QString& v2, const QString& v3) const;
    QString ConvDecimal(const QString& strNum, QString& sDecimal, QString& sDecimalNo) const;
    // One line per function / variable, added with Add (an ordered collection such as
    // QStringList or vb::Collection) or, failing that, with AddItem (a list or combo box).
    template <class List> void ShowFunctions(List& aList) const {
        for (const Funcion& f : aFunctions) AddLine(aList, f.Name + " = " + f.Formula + " | " + f.Params);
    }
    template <class List> void ShowVariables(List& aList) const {
        for (const Variable& v : aVariables) AddLine(aList, v.Name + " = " + v.Value);
    }
    QString Formula(const QString& sExpresion);
    bool IsFuncOrVar(const QString& sName) const;
    QString FunctionParams(const QString& sName) const;
    QString FunctionFormula(const QString& sName) const;
    QString ConvertirParametros(const QString& sFunFormula, const QString& sVar, QString& sF);
    bool MultipleStr2InStr1(const QString& Str1, const QString& Str2) const;
    bool NotacionCientifica() const { return mNotacionCientifica; }
    void NotacionCientifica(bool NewValue) { mNotacionCientifica = NewValue; }
    bool IsFunVB(const QString& sName) const;
    QString Dec2Bin(int32_t n, int32_t nCifras) const;
    // Throws vb::VbError 6 when a "1" stands 32 or more places from the right.
    int32_t Bin2Dec(const QString& sDec) const;

private:
    struct Variable {
        QString Name;
        QString Value;
    };
    struct Funcion {
        QString Name;
        QString Params;
        QString Formula;
    };

    template <class List> static void AddLine(List& aList, const QString& line) {
        if constexpr (requires { aList.Add(line); })
            aList.Add(line);
        else if constexpr (requires { aList.AddItem(line); })
            aList.AddItem(line);
        else
            aList.append(line);
    }

    // Runs a public evaluation step with the nesting and work limits; the outermost one turns
    // a failure into its "Error: " text.
    template <class Body> QString Guarded(Body&& body);

    bool LeerNumero(QString& text, double& value) const;   // false when no number was read
    QString ExtraerToken(QString& text, QString& sSimb);
    QString ExtraerParentesis(QString& text) const;
    QString FullEval(const QString& text);   // ParseFormula, then Calcular
    QString CalcularChain(QString text);
    QString LibraryFunction(int index, const QString& value) const;
    QString ComputeMaxMinBin(const QString& which, const QString& group);

    QList<Variable> aVariables;
    QList<Funcion> aFunctions;
    int nBuiltInFunctions = 0;
    bool bLiteralResult = false;
    bool mNotacionCientifica = true;

    int depth_ = 0;
    int steps_ = 0;
};
