#pragma once
// A holder for delimited texts that the hair analysis keeps while it saves; nothing fills or
// reads it.
#include <QString>

class CStringParser
{
public:
    CStringParser() = default;
    virtual ~CStringParser() = default;

private:
    QString m_strBuffer;
    int m_nCount = 0;
    int m_nCapacity = 0;
};
