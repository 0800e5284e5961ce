import QtQuick
import Sdkui

// The intro's two ways in, always present whatever their texts: the amber sign-in button and the
// sign-up line, whose 24 margin on every side is part of what takes the tap.
Column {
    id: root

    required property HalvernIntroScreenState screenState

    Button {
        objectName: "halvernSignIn"
        width: root.width
        label: root.screenState.fields.signin
        primary: true
        onTapped: root.screenState.tapSignIn()
    }

    Tappable {
        objectName: "halvernSignUp"
        width: root.width
        wholeArea: true
        Accessible.role: Accessible.Link
        Accessible.name: root.screenState.fields.signup
        onTapped: root.screenState.tapSignUp()

        Item {
            width: root.width
            height: signUp.height + 48

            StyledText {
                id: signUp

                objectName: "halvernSignUpText"
                Accessible.ignored: true
                x: 24
                y: 24
                width: parent.width - 48
                textStyle: TextStyles.body
                text: root.screenState.fields.signup
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
