/*
 * Sells one mattress: the base pad takes the money, and Bought then starts the animation, brings a
 * visitor and passes the purchase on to Matrasses.
 */
#include "purchases/MatrassBuyCollider.h"

#include "purchases/Matrasses.h"
#include "purchases/Tutorial.h"
#include "visitors/Visitors.h"

namespace sunbed {

void MatrassBuyCollider::Reflect(Reflector& r) {
    BuyCollider::Reflect(r);
    r.Field("firstMatrass", firstMatrass);
    r.State("matrassAnim", matrassAnim);
}

void MatrassBuyCollider::Create() {
    BuyCollider::Create();
    Object* root = GetObject().Parent();
    matrassAnim = root ? root->Get<Animator>() : nullptr;
}

void MatrassBuyCollider::TriggerEnter(Object& other) {
    // Until the first mattress is bought, the other pads ignore the player and take no money.
    if (firstMatrass || FirstMatrassBought()) BuyCollider::TriggerEnter(other);
}

void MatrassBuyCollider::Bought() {
    // The appearance's events take the station on from here.
    if (matrassAnim) matrassAnim->Play("MatrassAppear");
    // Every mattress bought brings one more visitor.
    if (Visitors::s) Visitors::s->SpawnBot();
    if (firstMatrass && Tutorial::s) Tutorial::s->FirstMatrassBought();
    // Raises the shared count, saves the game and shows the next mattress for sale.
    if (Matrasses::s) Matrasses::s->MatrassBought();
}

}  // namespace sunbed
