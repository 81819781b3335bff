#pragma once
// The 23 piece models, by model base name, and the body they share.
#include <string_view>
#include <vector>

#include "kit.hpp"

namespace modelos {

struct Entry {
    std::string_view name;  // the model base name, also the file name
    Model (*make)();
};
const std::vector<Entry>& pieces();

// The team disc every piece stands on, into part p.
void base_disc(Model& m, int p, float radius = 0.32f);

// A chunky standing figure, front toward +z, its left at +x, built into one
// part named "corpo": base disc, boots, skirt, chest, belt, shoulders, arms
// (unless the class moves them itself), hands and a round head with eyes.
struct Look {
    Paint chest = team();
    Paint skirt = team_dark();
    Paint shoulder = own(cor::ACO);
    Paint sleeve = team();
    Paint skin = own(cor::PELE);
    Paint boot = own(cor::COURO_ESCURO);
    Paint belt = own(cor::COURO);
    float wide = 1;  // bulk
    float tall = 1;  // body height
    bool arms = true;
    bool disc = true;
    Vec3 hand{-0.17f, 0.22f, 0.05f};  // the right hand; the left one mirrors it
};
struct Figure {
    int corpo = -1;
    Vec3 hand_r, hand_l;  // right hand at -x, left at +x
    Vec3 shoulder_r, shoulder_l;
    Vec3 head;  // centre of the head
    float head_r = 0.125f;
    float top = 0;  // top of the head
    float chest_top = 0;
};
Figure figure(Model& m, const Look& look);

// The classes, one builder each.
Model torre();
Model guerreiro();
Model lanceiro();
Model arqueiro();
Model cavaleiro();
Model mago();
Model clerigo();
Model barbaro();
Model assassino();
Model paladino();
Model dragao();
Model valquiria();
Model principe();
Model ariete();
Model monge();
Model balao();
Model titan();
Model templo();
Model construtor();
Model torre_flecha();
Model golem();
Model guardiao();
Model barreira_pedra();

}  // namespace modelos
