/*
 * Picks one of four hints per frame, testing placement first and possession second. `_no` turns
 * true on the first frame inside the boulder and stays so, which decides the hint after leaving
 * it.
 */
#include "scripts/levels/SceneEvents_22.h"

#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

void SceneEvents_22::init() {
    _no = false;
    propertyChanged("_no", _no);
    // The base's init registers the drawing that calls hint(), so `_no` is cleared beforehand.
    HintScene::init();
}

const SceneEvents_22::Hint* SceneEvents_22::hint() {
    static const Hint restart{"           You can restart a level by pressing the 'R' key.", 30, 25};
    static const Hint exitBoulder{
        "The boulder will follow your mouse. Click in the ground to exit the boulder.", 30, 25};
    static const Hint remaining{"                    Devour the remaining archaeologist.", 30, 25};
    static const Hint possess{"                   Click on the boulder to possess it.", 30, 25};
    if (holds("player set", 0)) return &restart;
    if (VorrimPlace::inBoulder()) {
        _no = true;
        propertyChanged("_no", _no);
        return &exitBoulder;
    }
    return _no ? &remaining : &possess;
}

}  // namespace scripts
