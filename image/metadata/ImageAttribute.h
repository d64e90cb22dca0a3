#pragma once

#include "image/metadata/Attribute.h"

// The common part of the attribute implementations: the id and the type.
// The value, its text, comparison and cloning belong to the derived classes.
class CImageAttribute : public IAttribute
{
public:
    // Answers 1 for IID_IKnown and IID_IAttribute without taking a
    // reference; otherwise 0, leaving *object untouched. object may be null.
    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the attribute.
    void Release() override;
    int GetId() const override { return m_id; }
    int GetType() const override { return m_type; }

protected:
    CImageAttribute(int id, int type) : m_id(id), m_type(type) {}
    CImageAttribute(const CImageAttribute& other) = default;
    CImageAttribute& operator=(const CImageAttribute&) = delete;
    ~CImageAttribute() override = default;

    // The other attribute's value when it holds the type and at least size
    // bytes; null otherwise, so that a foreign attribute with a short or
    // missing value is never read past its end.
    const void* GetComparableValue(const IAttribute* other, uint32_t size) const;

private:
    int m_id;
    int m_type;
};
