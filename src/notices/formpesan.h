#pragma once

#include "records/recordform.h"

// The register of security notices and their verification status.
class FormPesan : public RecordForm {
    Q_OBJECT

public:
    explicit FormPesan(QWidget* parent);
};
