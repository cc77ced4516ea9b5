#pragma once
// The interface toolkit in one include: canvases, rect layout, images, texts,
// sliders, buttons, scroll views, pointer handlers and the UI system.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
